#include "inventory/iteminfo.hpp"

void iteminfo::Fill(const Item& from) {
    equipementcategory = from.equipementcategory;
    equipementlevel = from.equipementlevel;
    boostvalue = from.boostvalue;
    HP = from.HP;
    AD = from.AD;
    AS = from.AS;
    Armor = from.Armor;
    Crit = from.Crit;
    item = &from;
}

void iteminfo::Describe(ef::Describer& d) {
    d.field("equipementcategory", equipementcategory);
    d.field("equipementlevel", equipementlevel);
    d.field("boostvalue", boostvalue);
    d.field("HP", HP);
    d.field("AD", AD);
    d.field("AS", AS);
    d.field("Armor", Armor);
    d.field("Crit", Crit);
    d.field("item", item);
}
