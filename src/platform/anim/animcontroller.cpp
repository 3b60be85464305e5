/*
 * Turns an animation controller's JSON into a checked AnimController, or into a list of errors.
 * Parse reads each record through its Describe method into a plain struct, checks the values
 * together, and replaces state names with indices into states_. It goes on after most errors, so
 * one load can report many faults, and gives out a controller only when none were found. The
 * helpers share one LoadContext, whose field is set to the place being checked and then put back.
 */
#include "platform/anim/animcontroller.hpp"

#include <algorithm>
#include <set>

namespace ef {
namespace {

struct TopFields {
    std::vector<std::string> flags;
    std::string entry;
    void Describe(Describer& d) {
        d.field("flags", flags);
        d.field("entry", entry);
    }
};

// The plain values of a state. next is still a name here; Parse turns it into an index once all
// states are read, because it may name a state that comes later.
struct StateFields {
    float length = 1;
    bool loop = false;
    std::string next;
    void Describe(Describer& d) {
        d.field("length", length);
        d.field("loop", loop);
        d.field("next", next);
    }
};

struct TransitionFields {
    std::string from;
    std::string to;
    // Kept as raw JSON because its keys are flag names chosen by the controller, not a fixed set
    // of fields.
    Json when;
    void Describe(Describer& d) {
        d.field("from", from);
        d.field("to", to);
        d.field("when", when);
    }
};

constexpr const char* kAnyName = "any";

/// Runs one ReadDescribed with the context's field set to where, then puts the field back.
template <class T>
bool readAt(const Json& j, T& rec, LoadContext& c, const std::string& where,
            std::initializer_list<std::string_view> reserved = {}) {
    std::string outer = c.field;
    c.field = where;
    bool ok = ReadDescribed(j, [&rec](Describer& d) { rec.Describe(d); }, c, reserved);
    c.field = outer;
    return ok;
}

void errorAt(LoadContext& c, const std::string& where, const std::string& what) {
    std::string outer = c.field;
    c.field = where;
    c.error(what);
    c.field = outer;
}

void checkLook(const Json& j, StateLook& look, LoadContext& c, const std::string& where) {
    if (!readAt(j, look, c, where)) return;
    if (look.shape != "rect" && look.shape != "ellipse")
        errorAt(c, where + ".shape", "expected \"rect\" or \"ellipse\"");
    // Written as a negated comparison so that a value that is not a number fails too. A look
    // without frames needs no fps.
    if (look.FrameCount() > 0 && !(look.fps > 0)) errorAt(c, where + ".fps", "must be above 0");
    if (!look.sheet.empty() && look.count <= 0) errorAt(c, where + ".count", "a sheet needs a frame count above 0");
    if (look.sheet.empty() && (look.count != 0 || look.columns != 0))
        errorAt(c, where, "\"count\" and \"columns\" belong to a \"sheet\"");
    // With count 10, columns 4 is accepted and 12 is an error; 0 is accepted as well.
    if (look.columns < 0 || look.columns > look.count) errorAt(c, where + ".columns", "must be 0 to count");
    if (look.size.x < 0 || look.size.y < 0) errorAt(c, where + ".size", "must not be negative");
    // True when exactly one of the two is empty; both empty is simply a look without a rig.
    if (look.rig.empty() != look.animation.empty()) errorAt(c, where, "\"rig\" and \"animation\" come together");
    if (!look.rig.empty() && (look.FrameCount() > 0 || !look.picture.empty()))
        errorAt(c, where, "a \"rig\" look has no sheet, frames or picture");
}

void checkEvent(const Json& j, AnimEvent& e, float length, LoadContext& c, const std::string& where) {
    if (!readAt(j, e, c, where)) return;
    if (!j.contains("time")) errorAt(c, where, "an event needs a \"time\"");
    // Both ends are allowed: in a state of length 0.5 an event at 0.5 is accepted and one at 0.6
    // is not.
    if (e.time < 0 || e.time > length)
        errorAt(c, where + ".time", "outside the state's length " + std::to_string(length));
    const bool toChild = j.contains("child");
    // The kind of event is judged by which keys are present, not by their values, so an empty
    // "child" still gets its own message. A lone "arg" counts as a script event and then fails for
    // its missing names.
    const bool toScript = j.contains("script") || j.contains("action") || j.contains("arg");
    // Equal means both kinds at once or neither, such as an event with nothing but a "time".
    if (toChild == toScript) {
        errorAt(c, where, "an event either switches a \"child\" or calls a \"script\"'s \"action\"");
    } else if (toChild) {
        if (e.child.empty()) errorAt(c, where + ".child", "empty child name");
        if (!j.contains("active")) errorAt(c, where, "a child event needs \"active\"");
    } else {
        if (e.script.empty() || e.action.empty())
            errorAt(c, where, "a script event needs both \"script\" and \"action\"");
        if (j.contains("active")) errorAt(c, where + ".active", "only child events take \"active\"");
    }
}

}  // namespace

// checkEvent looks up these same key names in the raw JSON, so a renamed key must change in both
// places.
void AnimEvent::Describe(Describer& d) {
    d.field("time", time);
    d.field("script", script);
    d.field("action", action);
    d.field("arg", arg);
    d.field("child", child);
    d.field("active", active);
}

int AnimController::IndexOf(const std::string& state) const {
    auto it = index_.find(state);
    return it == index_.end() ? -1 : it->second;
}

// Adds its errors to the end of the caller's list, leaving earlier entries in place, and returns
// nullptr when it added any. The order matters: states are indexed first, and only then are
// "next", "entry" and the transitions resolved against them.
std::shared_ptr<const AnimController> AnimController::Parse(const Json& root, const std::string& file,
                                                            std::vector<std::string>& errors) {
    LoadContext c;
    c.file = file;
    auto ctl = std::make_shared<AnimController>();
    ctl->file_ = file;

    TopFields top;
    // The two names listed last are the keys that Parse reads itself further down, as TopFields
    // does not describe them.
    ReadDescribed(root, [&top](Describer& d) { top.Describe(d); }, c, {"states", "transitions"});
    if (!root.is_object()) {
        errors.insert(errors.end(), c.errors.begin(), c.errors.end());
        return nullptr;
    }
    // Presence of the key decides, not its content: without "flags" a transition may use any flag
    // name, while an empty list makes every flag undeclared.
    const bool declared = root.contains("flags");
    const std::set<std::string> flags(top.flags.begin(), top.flags.end());

    // States, then the names they point at once every state is known.
    std::vector<std::string> nextNames;
    auto states = root.find("states");
    if (states == root.end() || !states->is_object() || states->empty()) {
        errorAt(c, "states", "expected an object of one or more states");
    } else {
        for (auto& [name, sj] : states->items()) {
            const std::string where = "states." + name;
            // "any" is reserved because a transition's "from" uses it to mean no particular state.
            if (name.empty() || name == kAnyName) {
                errorAt(c, where, "\"" + name + "\" cannot name a state");
                continue;
            }
            AnimState s;
            s.name = name;
            StateFields f;
            // Only a value that is not an object is skipped. An object with a bad field is still
            // checked and indexed, so its other faults show up and references to it are not
            // reported as unknown.
            if (!readAt(sj, f, c, where, {"look", "events"}) && !sj.is_object()) continue;
            s.length = f.length;
            s.loop = f.loop;
            if (s.length < 0) errorAt(c, where + ".length", "must not be negative");
            // Length 0 is accepted for a state that does not loop; a lap of no length would never
            // move time on.
            if (s.loop && !(s.length > 0)) errorAt(c, where + ".length", "a looping state needs a length above 0");
            if (s.loop && !f.next.empty()) errorAt(c, where + ".next", "a looping state never ends");
            if (auto look = sj.find("look"); look != sj.end()) {
                s.hasLook = true;
                checkLook(*look, s.look, c, where + ".look");
            }
            if (auto ev = sj.find("events"); ev != sj.end()) {
                if (!ev->is_array()) {
                    errorAt(c, where + ".events", "expected a list");
                } else {
                    for (std::size_t i = 0; i < ev->size(); ++i) {
                        AnimEvent e;
                        checkEvent((*ev)[i], e, s.length, c, where + ".events[" + std::to_string(i) + "]");
                        s.events.push_back(std::move(e));
                    }
                    // Sorted only after checking, so the index in an error message matches the
                    // file. The sort is stable, so events at the same time keep their file order.
                    std::stable_sort(s.events.begin(), s.events.end(),
                                     [](const AnimEvent& a, const AnimEvent& b) { return a.time < b.time; });
                }
            }
            // The index is taken before the push, so it is the position the state is about to get.
            // states_ and nextNames grow together, past every continue, which lets the loop below
            // pair them by position.
            ctl->index_[name] = static_cast<int>(ctl->states_.size());
            ctl->states_.push_back(std::move(s));
            nextNames.push_back(f.next);
        }
    }
    for (std::size_t i = 0; i < ctl->states_.size(); ++i) {
        if (nextNames[i].empty()) continue;
        ctl->states_[i].next = ctl->IndexOf(nextNames[i]);
        if (ctl->states_[i].next < 0)
            errorAt(c, "states." + ctl->states_[i].name + ".next", "unknown state \"" + nextNames[i] + "\"");
    }

    if (top.entry.empty()) {
        errorAt(c, "entry", "the entry state is missing");
    } else if ((ctl->entry_ = ctl->IndexOf(top.entry)) < 0 && !ctl->states_.empty()) {
        // Not reported when no state was read, as any entry name would then be unknown.
        errorAt(c, "entry", "unknown state \"" + top.entry + "\"");
    }

    if (auto tr = root.find("transitions"); tr != root.end()) {
        if (!tr->is_array()) {
            errorAt(c, "transitions", "expected a list");
        } else {
            for (std::size_t i = 0; i < tr->size(); ++i) {
                const std::string where = "transitions[" + std::to_string(i) + "]";
                TransitionFields f;
                if (!readAt((*tr)[i], f, c, where) && !(*tr)[i].is_object()) continue;
                AnimTransition t;
                if (f.from.empty() || f.to.empty()) {
                    errorAt(c, where, "a transition needs \"from\" and \"to\"");
                    continue;
                }
                // For "any", from keeps the default value it has in AnimTransition.
                if (f.from != kAnyName) {
                    t.from = ctl->IndexOf(f.from);
                    if (t.from < 0) errorAt(c, where + ".from", "unknown state \"" + f.from + "\"");
                }
                t.to = ctl->IndexOf(f.to);
                // Tested before the self check: two unknown names both give -1 and would otherwise
                // look like a state going to itself.
                if (t.to < 0) errorAt(c, where + ".to", "unknown state \"" + f.to + "\"");
                else if (t.to == t.from) errorAt(c, where, "a state cannot go to itself");
                if (!f.when.is_object() || f.when.empty()) {
                    errorAt(c, where + ".when", "expected an object of one or more flags");
                } else {
                    // Only flags that pass both checks are kept, each with the value it must have
                    // for the transition to be taken.
                    for (auto& [flag, value] : f.when.items()) {
                        if (!value.is_boolean())
                            errorAt(c, where + ".when." + flag, "expected true or false");
                        else if (declared && !flags.count(flag))
                            errorAt(c, where + ".when." + flag, "flag not declared in \"flags\"");
                        else
                            t.when.emplace_back(flag, value.get<bool>());
                    }
                }
                // File order is kept, and it carries meaning: Animator takes the first transition
                // whose flags all hold.
                ctl->transitions_.push_back(std::move(t));
            }
        }
    }

    // Unresolved references stay as -1 in the lists until here; returning nullptr on any error
    // keeps them from reaching a user of the controller.
    if (!c.errors.empty()) {
        errors.insert(errors.end(), c.errors.begin(), c.errors.end());
        return nullptr;
    }
    return ctl;
}

}  // namespace ef
