#include "platform/sceneloader.hpp"

#include "platform/fieldcodec.hpp"
#include "platform/fields.hpp"
#include "platform/log.hpp"
#include "platform/script.hpp"
#include "platform/scriptfactory.hpp"
#include "platform/templates.hpp"
#include "platform/world.hpp"

namespace ef {
namespace {

const std::initializer_list<std::string_view> kObjectKeys = {
    "name",  "tag",        "active",   "position", "rotation",
    "scale", "components", "children", "template", "set"};

/// An error about one key of the object definition being read.
void keyError(LoadContext& c, const std::string& key, const std::string& what) {
    c.field = key;
    c.error(what);
    c.field.clear();
}

/// One document being read: a scene file, or one template instance.
struct Document {
    LoadContext ctx;
    GameObject* base = nullptr;  ///< the template root; nullptr for a scene
    std::vector<GameObject*> roots;
};

class Builder {
  public:
    explicit Builder(World& w) : world_(w) {}

    GameObject* build(const Json& def, GameObject* parent, Document& doc, int depth);
    /// Builds a template as a document of its own, its references resolved from its root.
    GameObject* buildTemplate(const TemplateRef& tmpl, GameObject* parent, Document& doc,
                              int depth);
    bool resolve(Document& doc);

  private:
    void readPlacement(const Json& def, GameObject* o, LoadContext& c);
    void addComponents(const Json& list, GameObject* o, LoadContext& c);
    void applySets(const Json& sets, GameObject* o, LoadContext& c);
    GameObject* find(const Document& doc, const std::string& path) const;
    World& world_;
};

void Builder::readPlacement(const Json& def, GameObject* o, LoadContext& c) {
    auto vec = [&](const char* key, auto apply) {
        auto it = def.find(key);
        if (it == def.end()) return;
        Vec3 v;
        c.field = key;
        if (FieldCodec<Vec3>::read(*it, v, c)) apply(v);
        c.field.clear();
    };
    vec("position", [&](Vec3 v) { o->transform().SetLocalPosition(v); });
    vec("rotation", [&](Vec3 v) { o->transform().SetLocalEulerAngles(v); });
    vec("scale", [&](Vec3 v) {
        auto it = def.find("scale");
        if (it->size() == 2) v.z = 1;
        o->transform().SetLocalScale(v);
    });
    if (auto it = def.find("tag"); it != def.end()) {
        if (it->is_string())
            o->SetTag(it->get<std::string>());
        else
            keyError(c, "tag", "expected a string");
    }
    if (auto it = def.find("active"); it != def.end()) {
        if (it->is_boolean())
            o->SetActive(it->get<bool>());
        else
            keyError(c, "active", "expected true or false");
    }
}

void Builder::addComponents(const Json& list, GameObject* o, LoadContext& c) {
    if (!list.is_array()) return keyError(c, "components", "expected a list");
    for (const Json& cj : list) {
        auto type = cj.is_object() ? cj.find("type") : cj.end();
        if (!cj.is_object() || type == cj.end() || !type->is_string()) {
            keyError(c, "components", "each component needs a \"type\"");
            continue;
        }
        std::string error;
        std::unique_ptr<Script> s = ScriptFactory::Create(type->get<std::string>(), error);
        if (!s) {
            c.error(error);
            continue;
        }
        c.field = type->get<std::string>();
        ReadDescribed(cj, [&s](Describer& d) { s->Describe(d); }, c, {"type", "enabled"});
        if (auto en = cj.find("enabled"); en != cj.end()) {
            if (en->is_boolean())
                s->SetEnabled(en->get<bool>());
            else
                c.error("\"enabled\" expects true or false");
        }
        c.field.clear();
        o->AddScript(std::move(s));
    }
}

void Builder::applySets(const Json& sets, GameObject* o, LoadContext& c) {
    if (!sets.is_object()) return keyError(c, "set", "expected an object");
    for (auto& [type, fields] : sets.items()) {
        Script* target = nullptr;
        for (auto& s : o->scripts())
            if (s->typeName() == type) target = s.get();
        c.field = "set." + type;
        if (!target)
            c.error("the template has no such component");
        else
            ReadDescribed(
                fields, [target](Describer& d) { target->Describe(d); }, c);
        c.field.clear();
    }
}

GameObject* Builder::build(const Json& def, GameObject* parent, Document& doc, int depth) {
    LoadContext& c = doc.ctx;
    if (!def.is_object()) {
        c.error("an object definition must be a JSON object");
        return nullptr;
    }
    if (depth > 64) {
        c.error("objects nested too deep (a template that includes itself?)");
        return nullptr;
    }
    std::string name = "Object";
    const auto nameIt = def.find("name");
    const bool named = nameIt != def.end() && nameIt->is_string();
    if (named) name = nameIt->get<std::string>();
    std::string outerPath = c.objectPath;
    c.objectPath = outerPath.empty() ? name : outerPath + "/" + name;
    if (nameIt != def.end() && !named) keyError(c, "name", "expected a string");
    for (auto& [key, v] : def.items()) {
        bool known = false;
        for (auto k : kObjectKeys) known = known || k == key;
        if (!known) keyError(c, key, "unknown object key");
    }

    GameObject* o = nullptr;
    if (auto t = def.find("template"); t != def.end()) {
        TemplateRef tmpl;
        if (t->is_string())
            tmpl = LookUpTemplate(t->get<std::string>(), c);
        else
            keyError(c, "template", "expected a template name");
        if (!tmpl) {
            c.objectPath = outerPath;
            return nullptr;
        }
        Document inner;
        o = buildTemplate(tmpl, parent, inner, depth + 1);
        for (auto& e : inner.ctx.errors) c.errors.push_back(e);
        if (!o) {
            c.objectPath = outerPath;
            return nullptr;
        }
        if (named) o->SetName(name);
        // The template decides its components; an instance only changes their fields.
        if (def.contains("components"))
            keyError(c, "components", "a template instance takes no components; use \"set\"");
    } else {
        o = world_.CreateObject(name, parent);
        if (auto comps = def.find("components"); comps != def.end()) addComponents(*comps, o, c);
    }
    readPlacement(def, o, c);
    if (auto sets = def.find("set"); sets != def.end()) applySets(*sets, o, c);
    if (auto kids = def.find("children"); kids != def.end()) {
        if (kids->is_array()) {
            for (const Json& k : *kids) build(k, o, doc, depth + 1);
        } else {
            keyError(c, "children", "expected a list");
        }
    }
    if (!parent) doc.roots.push_back(o);
    c.objectPath = outerPath;
    return o;
}

GameObject* Builder::buildTemplate(const TemplateRef& tmpl, GameObject* parent, Document& doc,
                                   int depth) {
    doc.ctx.file = tmpl.def()->file;
    GameObject* o = build(tmpl.def()->root, parent, doc, depth);
    if (o) {
        doc.base = o;
        resolve(doc);
    }
    return o;
}

GameObject* Builder::find(const Document& doc, const std::string& path) const {
    if (doc.base) return path == "." ? doc.base : doc.base->FindChild(path);
    auto slash = path.find('/');
    std::string first = path.substr(0, slash);
    auto lookIn = [&](const std::vector<GameObject*>& roots) -> GameObject* {
        for (GameObject* r : roots)
            if (r->name() == first)
                if (GameObject* hit =
                        slash == std::string::npos ? r : r->FindChild(path.substr(slash + 1)))
                    return hit;
        return nullptr;
    };
    if (GameObject* hit = lookIn(doc.roots)) return hit;
    // Objects kept from the scene before; the rest of that scene goes when this one comes in.
    std::vector<GameObject*> kept;
    for (GameObject* r : world_.roots())
        if (r->keptAcrossLoads()) kept.push_back(r);
    return lookIn(kept);
}

bool Builder::resolve(Document& doc) {
    bool ok = true;
    for (auto& p : doc.ctx.pending) {
        GameObject* target = find(doc, p.path);
        std::string problem = target ? p.bind(target) : "dangling reference \"" + p.path + "\"";
        if (!problem.empty()) {
            doc.ctx.errors.push_back(p.where + ": " + problem);
            ok = false;
        }
    }
    doc.ctx.pending.clear();
    return ok;
}

}  // namespace

namespace {
void checkData(const GameObject& o, const std::string& file, std::vector<std::string>& errors) {
    for (auto& s : o.scripts()) {
        std::vector<std::string> problems;
        s->CheckData(problems);
        for (auto& p : problems)
            errors.push_back(file + ": " + o.path() + ": " + s->typeName() + ": " + p);
    }
    for (GameObject* c : o.children()) checkData(*c, file, errors);
}
}  // namespace

bool SceneLoader::BuildScene(World& world, const Json& doc, const std::string& file,
                             std::vector<std::string>& errors) {
    Builder b(world);
    Document d;
    d.ctx.file = file;
    auto objects = doc.is_object() ? doc.find("objects") : doc.end();
    if (objects == doc.end() || !objects->is_array()) {
        errors.push_back(file + ": a scene needs a list \"objects\"");
        return false;
    }
    for (const Json& o : *objects) b.build(o, nullptr, d, 0);
    b.resolve(d);
    if (d.ctx.errors.empty())
        for (GameObject* root : d.roots) checkData(*root, file, d.ctx.errors);
    errors.insert(errors.end(), d.ctx.errors.begin(), d.ctx.errors.end());
    return d.ctx.errors.empty();
}

GameObject* SceneLoader::Spawn(World& world, const TemplateRef& tmpl, Vec3 position, Vec3 rotation,
                               GameObject* parent) {
    if (!tmpl) {
        Log::Error("spawn of a missing template");
        return nullptr;
    }
    if (world.staging()) {
        Log::Error("template \"" + tmpl.name() + "\" spawned while a scene is being built");
        return nullptr;
    }
    Builder b(world);
    Document d;
    world.BeginStaging();
    GameObject* o = b.buildTemplate(tmpl, parent, d, 0);
    if (!o || !d.ctx.errors.empty()) {
        for (auto& e : d.ctx.errors) Log::Error("scene data error: " + e);
        world.DiscardStaging();
        return nullptr;
    }
    if (parent) {
        o->transform().SetLocalPosition(position);
        o->transform().SetLocalEulerAngles(rotation);
    } else {
        o->transform().SetPosition(position);
        o->transform().SetEulerAngles(rotation);
    }
    world.CommitStaging();
    return o;
}

}  // namespace ef
