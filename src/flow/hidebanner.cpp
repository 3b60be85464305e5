/*
 * Hands the script's one scene field to the describer.
 */
#include "flow/hidebanner.hpp"

void hidebanner::Describe(ef::Describer& d) { d.field("adsu", adsu); }
