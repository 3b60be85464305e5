/*
 * Ties type names to the UI script classes, so that scripts can be made from a name in data. It is
 * one plain function, and the names exist only once it has run.
 */
#include "platform/ui/uicomponents.hpp"

#include "platform/scriptfactory.hpp"
#include "platform/ui/afterimage.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/canvasgroup.hpp"
#include "platform/ui/horizontallayout.hpp"
#include "platform/ui/floataway.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/panelswitch.hpp"
#include "platform/ui/richtext.hpp"
#include "platform/ui/scrollbar.hpp"
#include "platform/ui/scrollview.hpp"
#include "platform/ui/slider.hpp"
#include "platform/ui/spriterenderer.hpp"
#include "platform/ui/text.hpp"
#include "platform/ui/uirect.hpp"

namespace ef {

// Call it before loading anything that names these types. The strings are what data files write as
// "type", so renaming one breaks the files that use it, while renaming a class does not. A new UI
// script needs a line here as well as its include.
void RegisterUiComponents() {
    ScriptFactory::Register<UIRect>("UIRect");
    ScriptFactory::Register<Image>("Image");
    ScriptFactory::Register<SpriteRenderer>("SpriteRenderer");
    ScriptFactory::Register<Button>("Button");
    ScriptFactory::Register<Slider>("Slider");
    ScriptFactory::Register<HorizontalLayout>("HorizontalLayout");
    ScriptFactory::Register<Scrollbar>("Scrollbar");
    ScriptFactory::Register<ScrollView>("ScrollView");
    ScriptFactory::Register<PanelSwitch>("PanelSwitch");
    // The two concrete labels are registered, not their shared base TextLabel, so data cannot ask
    // for the base by name.
    ScriptFactory::Register<Text>("Text");
    ScriptFactory::Register<RichText>("RichText");
    ScriptFactory::Register<FloatAway>("FloatAway");
    ScriptFactory::Register<Afterimage>("Afterimage");
    ScriptFactory::Register<CanvasGroup>("CanvasGroup");
}

}  // namespace ef
