#pragma once
/// Holds the banner object for the scene data; it has no behaviour.
#include "platform/objectref.hpp"
#include "platform/script.hpp"

class hidebanner : public ef::Script {
public:
    ef::ObjectRef adsu;  ///< scene data; not read

    void Describe(ef::Describer& d) override;
};
