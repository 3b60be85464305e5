/*
 * Copies a definition's stats onto an entry and remembers which definition they came from.
 */
#include "inventory/iteminfo.hpp"

void iteminfo::Fill(const Item& from) {
    // The cast limits the assignment to the ItemStats part.
    static_cast<ItemStats&>(*this) = from;
    item = &from;
}

void iteminfo::Describe(ef::Describer& d) {
    DescribeStats(d);
    d.field("item", item);
}
