#include "inventory/equipitem.hpp"

void equipitem::ResetShared() {
    kaeln = qorviku = grothan = lissen = miravel = corvan = duvarn = sundral = false;
    onehead = onearmor = onebell = oneshort = oneyed = onering = onerjel = onesword = {};
    equiphead = equiparmor = equipbell = equipshort = equipyed = equipring = equiprjel =
        equipsword = false;
}
