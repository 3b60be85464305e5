#pragma once
// A script that writes down every contact, trigger and particle hook it receives, with the other
// object and the frame, and can react to one (destroy something, change a velocity).
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/script.hpp"
#include "platform/time.hpp"

class ContactRecorder : public ef::Script {
public:
    struct Entry {
        std::string hook;   ///< "CollisionEnter2D", "TriggerStay2D", "Particle", "TriggerEnter" ...
        std::string other;  ///< the other object's name
        std::string tag;    ///< the other object's tag
        long frame;
    };
    std::vector<Entry> entries;
    /// Runs after an entry is written.
    std::function<void(const std::string& hook, ef::GameObject& other)> react;

    /// How many times hook came, with other (any other when empty).
    int count(std::string_view hook, std::string_view other = {}) const {
        int n = 0;
        for (const Entry& e : entries) n += e.hook == hook && (other.empty() || e.other == other);
        return n;
    }
    /// The hooks in the order they came, as "Hook Other".
    std::vector<std::string> lines() const {
        std::vector<std::string> out;
        for (const Entry& e : entries) out.push_back(e.hook + " " + e.other);
        return out;
    }

    void OnCollisionEnter2D(ef::GameObject& o) override { note("CollisionEnter2D", o); }
    void OnCollisionExit2D(ef::GameObject& o) override { note("CollisionExit2D", o); }
    void OnTriggerEnter2D(ef::GameObject& o) override { note("TriggerEnter2D", o); }
    void OnTriggerStay2D(ef::GameObject& o) override { note("TriggerStay2D", o); }
    void OnTriggerExit2D(ef::GameObject& o) override { note("TriggerExit2D", o); }
    void OnTriggerEnter(ef::GameObject& o) override { note("TriggerEnter", o); }
    void OnParticleCollision(ef::GameObject& o) override { note("Particle", o); }

private:
    void note(const char* hook, ef::GameObject& o) {
        entries.push_back({hook, o.name(), o.tag(), ef::Time::frameCount()});
        if (react) react(hook, o);
    }
};
