#include "flow/adsmanager.hpp"

#include "platform/scene.hpp"

void adsmanager::Awake() { ef::DontDestroyOnLoad(&gameObject()); }

void adsmanager::Describe(ef::Describer& d) { d.action("showinterst", [this] { showinterst(); }); }
