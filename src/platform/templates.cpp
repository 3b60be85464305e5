/*
 * Keeps parsed object templates by name in one process-wide map. Get answers from the map, or else
 * reads, parses and stores the file; Define puts a definition straight in. Each TemplateRef shares
 * ownership of its definition, so one already handed out outlives Clear or a second Define of the
 * same name.
 */
#include "platform/templates.hpp"

#include <map>

#include "platform/assets.hpp"

namespace ef {
namespace {
std::map<std::string, std::shared_ptr<const TemplateDef>>& cache() {
    static std::map<std::string, std::shared_ptr<const TemplateDef>> c;
    return c;
}
}  // namespace

const std::string& TemplateRef::name() const {
    // name() returns a reference, so the empty case needs a string that outlives the call.
    static const std::string none;
    return def_ ? def_->name : none;
}

TemplateRef Templates::Get(const std::string& name, std::string& error) {
    // Asked before the name is checked, so whatever Define stored is found without touching the
    // assets.
    if (auto it = cache().find(name); it != cache().end()) return TemplateRef(it->second);
    if (!Assets::ValidName(name)) {
        error = "bad template name \"" + name + "\"";
        return {};
    }
    std::string file = "templates/" + name + ".json";
    auto text = Assets::ReadText(file);
    if (!text) {
        error = "unknown template \"" + name + "\" (no " + file + ")";
        return {};
    }
    auto def = std::make_shared<TemplateDef>();
    def->name = name;
    def->file = file;
    def->root = nlohmann::json::parse(*text, nullptr, false);
    if (def->root.is_discarded() || !def->root.is_object()) {
        error = file + ": not a JSON object";
        return {};
    }
    // Only good definitions get this far; a name that failed is looked up afresh on the next Get.
    cache()[name] = def;
    return TemplateRef(def);
}

void Templates::Clear() { cache().clear(); }

void Templates::Define(const std::string& name, nlohmann::json root) {
    auto def = std::make_shared<TemplateDef>();
    def->name = name;
    def->file = "templates/" + name + ".json";
    def->root = std::move(root);
    cache()[name] = def;
}

}  // namespace ef
