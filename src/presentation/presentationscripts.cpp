/*
 * Binds the names that scene data uses to the script classes, then registers the comfort settings'
 * shared values. The strings are the keys: a class can be renamed in C++ while its string stays,
 * but a changed string no longer matches the scenes that use it.
 */
#include "presentation/presentationscripts.hpp"

#include "core/comfortsettings.hpp"
#include "platform/scriptfactory.hpp"
#include "platform/sharedvalues.hpp"
#include "presentation/bossbars.hpp"
#include "presentation/camerafollow.hpp"
#include "presentation/comfortlayout.hpp"
#include "presentation/comfortpanel.hpp"
#include "presentation/pagedots.hpp"
#include "presentation/parallaxx.hpp"
#include "presentation/parralax.hpp"
#include "presentation/settexttodisplay.hpp"
#include "presentation/storyonce.hpp"
#include "presentation/swipemenu.hpp"
#include "presentation/testtt.hpp"
#include "presentation/typewritereffect.hpp"
#include "presentation/typewriterr.hpp"

void RegisterPresentationScripts() {
    ef::ScriptFactory::Register<TypeWriterr>("TypeWriterr");
    ef::ScriptFactory::Register<TypewriterEffect>("TypewriterEffect");
    ef::ScriptFactory::Register<SetTextToDisplay>("SetTextToDisplay");
    ef::ScriptFactory::Register<storyonce>("storyonce");
    // One script each under the names the scenes use for it.
    ef::ScriptFactory::Register<swipe_menu>("swipe_menu");
    ef::ScriptFactory::Register<swipe_menu>("swipe_control");
    ef::ScriptFactory::Register<pagedots>("pagedots");
    // Three keys for one class: a change to Parallaxx reaches the objects under all of them.
    ef::ScriptFactory::Register<Parallaxx>("Parallaxx");
    ef::ScriptFactory::Register<Parallaxx>("Parallaxxxx");
    ef::ScriptFactory::Register<Parallaxx>("Parallax");
    // Not a fourth name for the class above: parralax moves by the camera's movement on both axes
    // and does not repeat.
    ef::ScriptFactory::Register<parralax>("parralax");
    ef::ScriptFactory::Register<testtt>("testtt");
    ef::ScriptFactory::Register<camerafollow>("camerafollow");
    ef::ScriptFactory::Register<bossbars>("bossbars");
    ef::ScriptFactory::Register<comfortlayout>("comfortlayout");
    ef::ScriptFactory::Register<comfortpanel>("comfortpanel");
    // The function itself is handed over, not called here.
    ef::SharedValues::Register(&ComfortStore::ListShared);  // the settings read from the file
}
