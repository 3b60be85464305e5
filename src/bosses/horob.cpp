/*
 * Weighs a shared damage total against a countdown and drives the animator's "horob" flag from the
 * result. Update only switches the flag; the move itself is the separate action horobtp.
 */
#include "bosses/horob.hpp"

#include "platform/anim/animator.hpp"
#include "platform/log.hpp"
#include "platform/scene.hpp"
#include "platform/time.hpp"

void horob::Describe(ef::Describer& d) {
    d.field("maxdmgdealt", maxdmgdealt);
    d.field("maxtimeleft", maxtimeleft);
    d.action("horobtp", [this] { horobtp(); });
}

void horob::Start() {
    anime = GetComponent<ef::Animator>();
    timeLeft = maxtimeleft;
    Targets = ef::FindWithTag("Player");
}

void horob::Update() {
    // A negative maxtimeleft makes timeLeft negative from the start, which switches the script
    // off.
    if (dammagedealt < 0 || timeLeft < 0) return;
    timeLeft -= ef::Time::deltaTime();
    if (timeLeft > 0 && dammagedealt > maxdmgdealt) {
        dammagedealt = 0;
        // With a limit of 30 and a 5 s window, 31 damage after 2 s raises the flag and starts a
        // fresh 5 s; passing the limit again extends the escape.
        timeLeft = maxtimeleft;
        if (anime) anime->SetBool("horob", true);
        return;
    }
    if (timeLeft <= 0) {
        if (anime) anime->SetBool("horob", false);
        ef::Log::Info("timeLeft <= 0");
        dammagedealt = 0;
        timeLeft = maxtimeleft;
    }
}

void horob::horobtp() {
    if (!Targets) return;
    transform().SetPosition({Targets->transform().position().x + 5, transform().position().y, 0});
}
