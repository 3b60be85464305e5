#pragma once
/// The loading scene's progress bar: when it starts it loads targetSceneBuildIndex
/// asynchronously and shows half the reported progress, so the bar never passes one half.
#include "platform/objectref.hpp"
#include "platform/script.hpp"
#include "platform/sharedvalues.hpp"

namespace ef {
class Image;
}

class loadingbar : public ef::Script {
  public:
    /// Build index the loading scene loads next.
    static inline int targetSceneBuildIndex = 0;

    static void ListShared(ef::SharedValues& v) { v(targetSceneBuildIndex); }

    /// Scene data: the bar whose fill amount (0..0.5) shows the load. Without it the load
    /// still runs, unseen.
    ef::Ref<ef::Image> progressBar;

    void Start() override;
    void Describe(ef::Describer& d) override;

  private:
    /// Asks for the load, then each frame until it is done shows and logs its progress.
    ef::Routine LoadSceneAsync();
};
