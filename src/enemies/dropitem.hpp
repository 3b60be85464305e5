#pragma once
/// One entry of an enemy's drop table.
#include "platform/fields.hpp"
#include "platform/templateref.hpp"

struct DropItem {
    ef::TemplateRef item;  ///< spawned when the roll succeeds
    float dropRate = 0;    ///< chance 0..1; 1 or more always drops, 0 only on a draw of exactly 0

    void Describe(ef::Describer& d) {
        d.field("item", item);
        d.field("dropRate", dropRate);
    }
};
