#pragma once
// A throw-away assets folder (scene list, scenes, resources) made from text, in use while it
// lives; the assets folder before it comes back afterwards.
#include <filesystem>
#include <map>
#include <string>

class TempAssets {
  public:
    /// Files by path under assets/ ("scenes/scenes.json") and their text.
    explicit TempAssets(const std::map<std::string, std::string>& files);
    ~TempAssets();
    TempAssets(const TempAssets&) = delete;
    TempAssets& operator=(const TempAssets&) = delete;

    /// The assets folder itself.
    const std::filesystem::path& assets() const { return assets_; }
    /// A sibling folder, made empty, for whatever else a test needs (a data folder).
    std::filesystem::path Folder(const std::string& name) const;

  private:
    std::filesystem::path root_;
    std::filesystem::path assets_;
    std::filesystem::path previous_;
};
