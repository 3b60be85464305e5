#pragma once
/// Data records by resource path, read from assets/resources/PATH.json. Loading the same path
/// twice gives the same record, so values written at run time are seen by every holder.
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "platform/fieldcodec.hpp"
#include "platform/fields.hpp"
#include "platform/log.hpp"

namespace ef {

class Resources {
public:
    /// The raw record, or nullptr (with an error line) when missing or not JSON.
    static const nlohmann::json* LoadJson(const std::string& path);

    /// A record read into T through T::Describe; nullptr (with an error line) when it fails.
    template <Describable T>
    static T* Load(const std::string& path) {
        auto key = std::make_pair(std::type_index(typeid(T)), path);
        auto& c = typed();
        if (auto it = c.find(key); it != c.end()) return static_cast<T*>(it->second.get());
        const nlohmann::json* j = LoadJson(path);
        if (!j) return nullptr;
        std::vector<std::string> errors;
        auto rec = Read<T>(*j, "resources/" + path + ".json", errors);
        if (!rec) {
            for (auto& e : errors) Log::Error("resource data error: " + e);
            return nullptr;
        }
        c[key] = rec;
        return rec.get();
    }

    /// A record from JSON already read; nullptr with the errors (naming file) when it does not fit.
    template <Describable T>
    static std::shared_ptr<T> Read(const nlohmann::json& j, const std::string& file,
                                   std::vector<std::string>& errors) {
        auto rec = std::make_shared<T>();
        LoadContext ctx;
        ctx.file = file;
        ReadDescribed(j, [&rec](Describer& d) { rec->Describe(d); }, ctx);
        if (!ctx.errors.empty()) {
            errors.insert(errors.end(), ctx.errors.begin(), ctx.errors.end());
            return nullptr;
        }
        return rec;
    }

    /// Forgets every record (tests).
    static void Clear();

private:
    static std::map<std::pair<std::type_index, std::string>, std::shared_ptr<void>>& typed();
};

}  // namespace ef
