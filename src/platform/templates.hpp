#pragma once
/// Object templates by name, read from assets/templates/NAME.json once and kept.
#include <string>

#include "platform/templateref.hpp"

namespace ef {

class Templates {
public:
    /// The template, or none with error filled in (missing file, bad JSON, bad name).
    static TemplateRef Get(const std::string& name, std::string& error);
    /// Forgets every template read so far (tests that write their own).
    static void Clear();
    /// Makes a template from a definition in memory, as if read from a file.
    static void Define(const std::string& name, nlohmann::json root);
};

}  // namespace ef
