/*
 * Lets order tests read the hooks of several scripts as one sequence: each probe appends its label
 * and the hook's name to a list shared by the whole process. Nothing here clears that list, so
 * lines stay until a test removes them.
 */
#pragma once
// A script that writes every hook it receives into a shared journal, for order tests.
#include <string>
#include <vector>

#include "platform/script.hpp"

struct Journal {
    static std::vector<std::string>& lines();
};

class Probe : public ef::Script {
public:
    // Tells probes apart in the shared list: label "a" writes "a.Awake".
    std::string label = "p";
    bool logUpdates = true;
    int updates = 0;
    void Awake() override { Journal::lines().push_back(label + ".Awake"); }
    void OnEnable() override { Journal::lines().push_back(label + ".OnEnable"); }
    void Start() override { Journal::lines().push_back(label + ".Start"); }
    void Update() override {
        // Counted even with logUpdates off, so frames can be counted without filling the journal.
        ++updates;
        if (logUpdates) Journal::lines().push_back(label + ".Update");
    }
    void LateUpdate() override {
        if (logUpdates) Journal::lines().push_back(label + ".LateUpdate");
    }
    void OnDisable() override { Journal::lines().push_back(label + ".OnDisable"); }
    void OnDestroy() override { Journal::lines().push_back(label + ".OnDestroy"); }
    void Describe(ef::Describer& d) override {
        d.field("label", label);
        d.field("logUpdates", logUpdates);
        // The action captures this, so it must not run after the probe is gone.
        d.action("Mark", [this] { Journal::lines().push_back(label + ".Mark"); });
    }
};
