#include "platform/sceneloader.hpp"

#include <algorithm>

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
    "name", "tag", "active", "position", "rotation", "scale", "components", "children", "template", "set"};

/// An error about one key of the object definition being read (under the field being read).
void keyError(LoadContext& c, const std::string& key, const std::string& what) {
    std::string outer = c.field;
    c.field = outer + key;
    c.error(what);
    c.field = outer;
}

/// The keys of an object's own that an override of a descendant may change.
const std::initializer_list<std::string_view> kPlacementKeys = {"name", "tag", "active", "position", "rotation",
                                                                "scale"};

bool isOneOf(std::string_view key, std::initializer_list<std::string_view> keys) {
    for (auto k : keys)
        if (k == key) return true;
    return false;
}

/// A path that starts at the roots of the scene the template is placed in ("/Hero").
bool isScenePath(const std::string& path) { return !path.empty() && path[0] == '/'; }

/// A "set" key that addresses a descendant of the instance rather than a component of its root.
bool isDescendantPath(const std::string& key) { return key == "." || key.find('/') != std::string::npos; }

/// The object a path from root names: "." is root itself, "./Title" and "Title" its child.
GameObject* below(GameObject* root, const std::string& path) {
    if (path == ".") return root;
    return root->FindChild(path.rfind("./", 0) == 0 ? std::string_view(path).substr(2) : std::string_view(path));
}

Script* firstScript(GameObject* o, const std::string& type) {
    for (auto& s : o->scripts())
        if (s->typeName() == type) return s.get();
    return nullptr;
}

/// Templates placed inside templates stop here; a chain this long is a mistake in the data.
constexpr std::size_t kMaxTemplateNesting = 16;

/// One document being read: a scene file, or one template instance.
struct Document {
    LoadContext ctx;
    GameObject* base = nullptr;  ///< the template root; nullptr for a scene
    Document* outer = nullptr;   ///< the document that placed this template; nullptr at the top
    std::vector<std::string> chain;  ///< template names from the top document down to this one
    std::vector<GameObject*> roots;

    Document& top() { return outer ? outer->top() : *this; }
};

class Builder {
public:
    /// checkOnly: a template built on its own leaves its scene paths unresolved, for they are
    /// only known where it is placed.
    explicit Builder(World& w, bool checkOnly = false) : world_(w), checkOnly_(checkOnly) {}

    GameObject* build(const Json& def, GameObject* parent, Document& doc, int depth,
                      const std::string* rootName = nullptr);
    /// Builds a template as a document of its own, its references resolved from its root and
    /// its scene paths from the scene at the top.
    GameObject* buildTemplate(const TemplateRef& tmpl, GameObject* parent, Document& doc, int depth,
                              const std::string* rootName = nullptr);
    bool resolve(Document& doc);

private:
    void readPlacement(const Json& def, GameObject* o, LoadContext& c);
    void addComponents(const Json& list, GameObject* o, LoadContext& c);
    void applySets(const Json& sets, GameObject* o, Document& doc);
    void setFields(const std::string& type, const Json& fields, GameObject* o, LoadContext& c,
                   const std::string& missing);
    GameObject* instance(const Json& def, GameObject* parent, Document& doc, int depth,
                         const std::string* name, const std::string& parentPath);
    GameObject* find(const Document& doc, const std::string& path) const;
    World& world_;
    bool checkOnly_;
};

void Builder::readPlacement(const Json& def, GameObject* o, LoadContext& c) {
    auto vec = [&](const char* key, auto apply) {
        auto it = def.find(key);
        if (it == def.end()) return;
        Vec3 v;
        std::string outer = c.field;
        c.field = outer + key;
        if (FieldCodec<Vec3>::read(*it, v, c)) apply(v);
        c.field = outer;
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

void Builder::setFields(const std::string& type, const Json& fields, GameObject* o, LoadContext& c,
                        const std::string& missing) {
    std::string outer = c.field;
    c.field = outer + type;
    if (Script* target = firstScript(o, type))
        ReadDescribed(fields, [target](Describer& d) { target->Describe(d); }, c);
    else
        c.error(missing);
    c.field = outer;
}

void Builder::applySets(const Json& sets, GameObject* o, Document& doc) {
    LoadContext& c = doc.ctx;
    if (!sets.is_object()) return keyError(c, "set", "expected an object");
    // The template's paths into the scene wait at the top; a field set here must not get them.
    c.overridden = &doc.top().ctx.pending;
    for (auto& [key, value] : sets.items()) {
        if (!isDescendantPath(key)) {
            c.field = "set.";
            std::string missing = "the template has no such component";
            if (o->FindChild(key)) missing += " (for the child, write \"./" + key + "\")";
            setFields(key, value, o, c, missing);
            c.field.clear();
            continue;
        }
        GameObject* target = below(o, key);
        c.field = "set[" + key + "]";
        if (!target) {
            c.error("no such descendant");
        } else if (!value.is_object()) {
            c.error("expected an object of components and placement keys");
        } else {
            c.field += ".";
            readPlacement(value, target, c);
            for (auto& [k, v] : value.items()) {
                if (k == "name") {
                    if (v.is_string())
                        target->SetName(v.get<std::string>());
                    else
                        keyError(c, "name", "expected a string");
                } else if (!isOneOf(k, kPlacementKeys)) {
                    setFields(k, v, target, c, "the object has no such component");
                }
            }
        }
        c.field.clear();
    }
    c.overridden = nullptr;
}

GameObject* Builder::instance(const Json& def, GameObject* parent, Document& doc, int depth,
                              const std::string* name, const std::string& parentPath) {
    LoadContext& c = doc.ctx;
    auto t = def.find("template");
    if (!t->is_string()) return keyError(c, "template", "expected a template name"), nullptr;
    TemplateRef tmpl = LookUpTemplate(t->get<std::string>(), c);
    if (!tmpl) return nullptr;
    if (!name)
        if (auto n = tmpl.def()->root.find("name"); n != tmpl.def()->root.end() && n->is_string())
            c.objectPath = (parentPath.empty() ? "" : parentPath + "/") + n->get<std::string>();
    const bool includesItself = std::find(doc.chain.begin(), doc.chain.end(), tmpl.name()) != doc.chain.end();
    if (includesItself || doc.chain.size() >= kMaxTemplateNesting) {
        std::string chain;
        for (const std::string& n : doc.chain) chain += n + " > ";
        chain += tmpl.name();
        keyError(c, "template",
                 includesItself ? "template \"" + tmpl.name() + "\" includes itself (" + chain + ")"
                                : "templates nested too deep (" + chain + ")");
        return nullptr;
    }

    Document inner;
    inner.outer = &doc;
    inner.chain = doc.chain;
    inner.ctx.file = c.file;
    inner.ctx.objectPath = parentPath;
    inner.ctx.templates = c.templates.empty() ? tmpl.name() : c.templates + " > " + tmpl.name();
    GameObject* o = buildTemplate(tmpl, parent, inner, depth + 1, name);
    for (auto& e : inner.ctx.errors) c.errors.push_back(e);
    // The template decides its components; an instance only changes their fields.
    if (o && def.contains("components"))
        keyError(c, "components", "a template instance takes no components; use \"set\"");
    return o;
}

GameObject* Builder::build(const Json& def, GameObject* parent, Document& doc, int depth,
                           const std::string* rootName) {
    LoadContext& c = doc.ctx;
    if (!def.is_object()) {
        c.error("an object definition must be a JSON object");
        return nullptr;
    }
    if (depth > 64) {
        c.error("objects nested too deep");
        return nullptr;
    }
    std::string name = "Object";
    const auto nameIt = def.find("name");
    const bool named = nameIt != def.end() && nameIt->is_string();
    if (rootName)
        name = *rootName;
    else if (named)
        name = nameIt->get<std::string>();
    std::string outerPath = c.objectPath;
    c.objectPath = outerPath.empty() ? name : outerPath + "/" + name;
    if (nameIt != def.end() && !named) keyError(c, "name", "expected a string");
    for (auto& [key, v] : def.items())
        if (!isOneOf(key, kObjectKeys)) keyError(c, key, "unknown object key");

    GameObject* o = nullptr;
    if (def.contains("template")) {
        // The instance's name is the template root's unless it gives its own.
        o = instance(def, parent, doc, depth, named || rootName ? &name : nullptr, outerPath);
        if (!o) {
            c.objectPath = outerPath;
            return nullptr;
        }
    } else {
        o = world_.CreateObject(name, parent);
        if (auto comps = def.find("components"); comps != def.end()) addComponents(*comps, o, c);
    }
    readPlacement(def, o, c);
    if (auto sets = def.find("set"); sets != def.end()) applySets(*sets, o, doc);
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

GameObject* Builder::buildTemplate(const TemplateRef& tmpl, GameObject* parent, Document& doc, int depth,
                                   const std::string* rootName) {
    if (doc.ctx.file.empty()) doc.ctx.file = tmpl.def()->file;
    doc.chain.push_back(tmpl.name());
    GameObject* o = build(tmpl.def()->root, parent, doc, depth, rootName);
    if (o) {
        doc.base = o;
        resolve(doc);
    }
    return o;
}

GameObject* Builder::find(const Document& doc, const std::string& path) const {
    const bool scenePath = isScenePath(path);
    if (doc.base && !scenePath) return below(doc.base, path);
    std::string local = scenePath ? path.substr(1) : path;
    auto slash = local.find('/');
    std::string first = local.substr(0, slash);
    auto lookIn = [&](const std::vector<GameObject*>& roots) -> GameObject* {
        for (GameObject* r : roots)
            if (r->name() == first)
                if (GameObject* hit = slash == std::string::npos ? r : r->FindChild(local.substr(slash + 1)))
                    return hit;
        return nullptr;
    };
    // A template spawned into the running game finds its scene paths in the live world.
    if (doc.base) return lookIn(world_.roots());
    // A scene being loaded: its own objects, then those kept from the scene before (the rest of
    // that scene goes when this one comes in).
    if (GameObject* hit = lookIn(doc.roots)) return hit;
    std::vector<GameObject*> kept;
    for (GameObject* r : world_.roots())
        if (r->keptAcrossLoads()) kept.push_back(r);
    return lookIn(kept);
}

bool Builder::resolve(Document& doc) {
    bool ok = true;
    Document& top = doc.top();
    for (auto& p : doc.ctx.pending) {
        if (doc.base && isScenePath(p.path)) {
            // A path into the scene waits until the whole scene is built; a template checked on
            // its own cannot know it.
            if (&top != &doc) {
                top.ctx.pending.push_back(std::move(p));
                continue;
            }
            if (checkOnly_) continue;
        }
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
        for (auto& p : problems) errors.push_back(file + ": " + o.path() + ": " + s->typeName() + ": " + p);
    }
    for (GameObject* c : o.children()) checkData(*c, file, errors);
}
}  // namespace

bool SceneLoader::BuildScene(World& world, const Json& doc, const std::string& file,
                             std::vector<std::string>& errors, std::vector<GameObject*>* roots) {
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
    if (roots) *roots = d.roots;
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
    // Data a script could not run with is refused here as in a scene, so templates are checked too.
    if (o && d.ctx.errors.empty()) checkData(*o, d.ctx.file, d.ctx.errors);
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

std::vector<std::string> SceneLoader::CheckTemplate(World& world, const TemplateRef& tmpl) {
    if (!tmpl) return {"check of a missing template"};
    if (world.staging()) return {"template \"" + tmpl.name() + "\" checked while a scene is being built"};
    Builder b(world, true);
    Document d;
    world.BeginStaging();
    if (GameObject* o = b.buildTemplate(tmpl, nullptr, d, 0); o && d.ctx.errors.empty())
        checkData(*o, d.ctx.file, d.ctx.errors);
    world.DiscardStaging();
    return d.ctx.errors;
}

}  // namespace ef
