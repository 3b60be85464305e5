#pragma once
/// A reference to an object template (a JSON file under assets/templates/) that can be spawned.
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

namespace ef {

struct TemplateDef {
    std::string name;
    std::string file;
    nlohmann::json root;  ///< the object definition, already checked once
};

class TemplateRef {
public:
    TemplateRef() = default;
    explicit TemplateRef(std::shared_ptr<const TemplateDef> def) : def_(std::move(def)) {}
    explicit operator bool() const { return def_ != nullptr; }
    const std::string& name() const;
    const TemplateDef* def() const { return def_.get(); }

private:
    std::shared_ptr<const TemplateDef> def_;
};

}  // namespace ef
