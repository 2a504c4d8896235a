/*
 * Turns the JSON descriptions of a bundle into template objects and data assets, and hands them to
 * the bundle. AddAssets must take in the documents first; BuildAll then builds every description,
 * while GetTemplate and GetData build one early when another asset refers to it. A state on each
 * description keeps it from being built twice and exposes references that run in a circle. Objects
 * go through Build, which calls itself for templates and children.
 */
#include "engine/assets/AssetBuilder.h"

#include "engine/assets/AssetBundle.h"
#include "engine/assets/AssetFactories.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/LayerMask.h"

#include <array>

namespace engine
{
namespace
{
// Keys that describe the object itself. In a shorthand description every other key is passed to
// the component, so a new object key must be listed here too or it would end up there.
constexpr std::array<std::string_view, 10> k_ObjectKeys = {
    "name", "template", "active", "layer", "tag", "position", "rotation", "scale", "children", "components"};

// Counts one level of object nesting for as long as it lives.
class DepthLevel
{
public:
    explicit DepthLevel(int& depth) : m_Depth(depth) { ++m_Depth; }
    ~DepthLevel() { --m_Depth; }
    // A copy would lower the depth a second time when it is destroyed.
    DepthLevel(const DepthLevel&) = delete;
    DepthLevel& operator=(const DepthLevel&) = delete;

private:
    int& m_Depth;
};

bool IsObjectKey(std::string_view key)
{
    for (std::string_view objectKey : k_ObjectKeys)
    {
        if (objectKey == key)
        {
            return true;
        }
    }
    return false;
}

// The registered shorthand key an object description uses, if any.
const Shorthand* FindShorthand(const AssetReader& description, std::string& key)
{
    const Shorthand* found = nullptr;
    for (const auto& [name, value] : description.node().items())
    {
        if (const Shorthand* shorthand = AssetFactories::FindShorthand(name))
        {
            // The first short form met is kept; later ones are reported and do not replace it.
            if (found != nullptr)
            {
                description.Error(name, "an object takes one of the short forms only (also '" + key + "')");
                continue;
            }
            found = shorthand;
            key = name;
        }
    }
    return found;
}

// {"obstacle": "Full", "isMovable": true} gives {"component": "ObstacleController", "type": "Full", ...}:
// every key that is not about the object itself goes to the component.
Json ExpandShorthand(const AssetReader& description, const Shorthand& shorthand, const std::string& key)
{
    Json component = Json::object();
    component["component"] = shorthand.componentType;
    component[shorthand.valueField] = description.node()[key];
    for (const auto& [name, value] : description.node().items())
    {
        if (name != key && !IsObjectKey(name))
        {
            component[name] = value;
            // The result is dropped on purpose: asking for the key marks it as used, so that
            // ReportUnknownFields at the end of Build does not flag a key meant for the component.
            description.Has(name);
        }
    }
    description.Has(key);
    return component;
}
} // namespace

void AssetBuilder::AddAssets(std::unique_ptr<Json> assets, const std::string& file)
{
    // The descriptions below point into this document, so it has to stay in m_Documents as long as
    // they are used. Being held by pointer, it does not move when more documents are added.
    const Json& kept = *m_Documents.emplace_back(std::move(assets));
    for (const auto& [name, description] : kept.items())
    {
        // The first asset of a name wins, across files as well.
        if (m_Descriptions.find(name) != m_Descriptions.end())
        {
            Error(AssetSource{file, name}, "",
                  "an asset of this name already exists in the bundle (in '" +
                      m_Descriptions[name].source.file + "'); this one is ignored");
            continue;
        }
        if (!description.is_object())
        {
            Error(AssetSource{file, name}, "", "expected an object { ... }");
            continue;
        }
        m_Descriptions[name] = Description{AssetSource{file, name}, &description, State::Pending};
        // Keeps the order in which assets were added, which BuildAll follows; refused assets never
        // get here.
        m_Order.push_back(name);
    }
}

bool AssetBuilder::IsData(const Description& description) const
{
    // The presence of the key decides, whatever its value; an unknown type is reported later, in
    // BuildDataAsset.
    return description.json->contains("data");
}

void AssetBuilder::BuildAll()
{
    // Objects come first, then data assets. A data asset that a component asked for during the
    // first pass is already built, and the second pass just gets it back from the bundle.
    for (const std::string& name : m_Order)
    {
        Description& description = m_Descriptions[name];
        if (!IsData(description))
        {
            BuildTemplateAsset(description);
        }
    }
    for (const std::string& name : m_Order)
    {
        Description& description = m_Descriptions[name];
        if (IsData(description))
        {
            BuildDataAsset(description);
        }
    }
}

// Builds a line such as "cars.json: asset 'Car', field 'layer': message". The field is left out
// when it is empty, or when no asset is named.
void AssetBuilder::Error(const AssetSource& source, std::string_view field, std::string_view message)
{
    std::string line = source.file;
    if (!source.asset.empty())
    {
        line += ": asset '" + source.asset + "'";
        if (!field.empty())
        {
            line += ", field '" + std::string(field) + "'";
        }
    }
    line += ": " + std::string(message);
    // A description is read again for each object made from it as a template, so the same mistake
    // can come up many times; each distinct line is logged once.
    if (m_Reported.insert(line).second)
    {
        Log::Error(line);
    }
}

// Builds the asset on demand, so a reference may name one that comes later in the order.
GameObject* AssetBuilder::GetTemplate(const std::string& name, const AssetReader& from, std::string_view key)
{
    const auto found = m_Descriptions.find(name);
    if (found == m_Descriptions.end())
    {
        from.Error(key, "no asset named '" + name + "' in bundle '" + m_Bundle.name() + "'");
        return nullptr;
    }
    if (IsData(found->second))
    {
        from.Error(key, "'" + name + "' is a data asset, not an object");
        return nullptr;
    }
    return BuildTemplateAsset(found->second);
}

GameObject* AssetBuilder::BuildTemplateAsset(Description& description)
{
    const std::string& name = description.source.asset;
    if (description.state == State::Built)
    {
        return m_Bundle.LoadAsset(name);
    }
    // Reached when a component of A asks for B while a component of B asks for A: the inner
    // request for A gets null, and the outer build goes on.
    if (description.state == State::Building)
    {
        Error(description.source, "", "refers to itself through its components");
        return nullptr;
    }
    // Must be set before Build, whose components may lead back to this same description.
    description.state = State::Building;
    std::unique_ptr<GameObject> root;
    Build(AssetReader(*this, description.source, *description.json, ""), nullptr, root, name);
    description.state = State::Built;
    // The pointer is taken before ownership moves to the bundle.
    GameObject* built = root.get();
    m_Bundle.AddObject(name, std::move(root));
    return built;
}

DataAsset* AssetBuilder::GetData(const std::string& name, const AssetReader& from, std::string_view key)
{
    const auto found = m_Descriptions.find(name);
    if (found == m_Descriptions.end())
    {
        from.Error(key, "no asset named '" + name + "' in bundle '" + m_Bundle.name() + "'");
        return nullptr;
    }
    if (!IsData(found->second))
    {
        from.Error(key, "'" + name + "' is an object, not a data asset");
        return nullptr;
    }
    return BuildDataAsset(found->second);
}

DataAsset* AssetBuilder::BuildDataAsset(Description& description)
{
    if (description.state == State::Built)
    {
        return m_Bundle.LoadDataAsset(description.source.asset);
    }
    // The same guard as for objects: a data asset whose fields lead back to it gets null for the
    // inner reference.
    if (description.state == State::Building)
    {
        Error(description.source, "", "refers to itself through its fields");
        return nullptr;
    }
    description.state = State::Building;
    AssetReader reader(*this, description.source, *description.json, "");
    const std::string type = reader.String("data", "");
    const DataAssetFactory* factory = AssetFactories::FindDataAsset(type);
    if (factory == nullptr)
    {
        reader.Error("data", "unknown data type '" + type + "'");
        // The failure is final: the name is marked built and stored with no data, so later
        // requests do not run the build again.
        description.state = State::Built;
        m_Bundle.AddData(description.source.asset, nullptr);
        return nullptr;
    }
    std::unique_ptr<DataAsset> data = (*factory)(reader);
    // Has to follow the factory, since the fields it read are the known ones.
    reader.ReportUnknownFields();
    description.state = State::Built;
    DataAsset* built = data.get();
    m_Bundle.AddData(description.source.asset, std::move(data));
    return built;
}

GameObject* AssetBuilder::BuildChild(const AssetReader& description, GameObject& parent)
{
    // Build fills this only when there is no parent, so here it stays empty.
    std::unique_ptr<GameObject> unused;
    return Build(description, &parent, unused, "GameObject");
}

// Builds a fresh object from the template's JSON instead of copying the built asset, so the
// template's state is neither read nor changed. Returns null, with root untouched, when the name
// is wrong or already being expanded; Build then makes a plain object instead.
GameObject* AssetBuilder::BuildFromTemplate(const AssetReader& description, GameObject* parent,
                                            std::unique_ptr<GameObject>& root)
{
    const std::string name = description.String("template", "");
    const auto found = m_Descriptions.find(name);
    if (found == m_Descriptions.end() || IsData(found->second))
    {
        description.Error("template",
                          "no object asset named '" + name + "' in bundle '" + m_Bundle.name() + "'");
        return nullptr;
    }
    // Holds the templates being expanded right now. If A is built from B and B from A, expanding B
    // inserts B, then A, and the second B is refused, which ends the recursion.
    if (!m_Expanding.insert(name).second)
    {
        description.Error("template", "'" + name + "' is built from itself");
        return nullptr;
    }
    const Description& base = found->second;
    GameObject* object = Build(AssetReader(*this, base.source, *base.json, ""), parent, root, name);
    // Removed again so that siblings can share a template, such as four wheels under one car.
    m_Expanding.erase(name);
    return object;
}

// Works from the inside out: the template's object is built whole, with its own children and
// components, and this description is then laid over it. Its name and placement override, while
// its children and components are added to those already there. With a parent the object is
// created under it; without one, root receives ownership. The result is not null.
GameObject* AssetBuilder::Build(const AssetReader& description, GameObject* parent,
                                std::unique_ptr<GameObject>& root, const std::string& defaultName)
{
    const DepthLevel level(m_Depth);
    // Children and templates both add a level, so this bounds the recursion for either kind of
    // nesting.
    const bool bare = m_Depth > k_MaxObjectDepth;
    if (bare)
    {
        description.Error("objects nest deeper than " + std::to_string(k_MaxObjectDepth) +
                          " levels (children and templates); this one is built without its template, "
                          "children and components");
    }
    std::string shorthandKey;
    const Shorthand* shorthand = bare ? nullptr : FindShorthand(description, shorthandKey);
    GameObject* object =
        !bare && description.Has("template") ? BuildFromTemplate(description, parent, root) : nullptr;
    std::string name = description.String("name", "");
    if (name.empty())
    {
        // Without a name of its own, a child takes the name its template gave it, or else the
        // shorthand's. A root takes the default, so an asset "BigWheel" made from "Wheel" is
        // called "BigWheel".
        name = object != nullptr && parent != nullptr      ? object->name()
               : shorthand != nullptr && parent != nullptr ? shorthand->objectName
                                                           : defaultName;
    }
    // Also the path for a template that could not be used, so the rest of the description still
    // takes effect.
    if (object == nullptr)
    {
        if (parent != nullptr)
        {
            object = GameObject::Create(name, &parent->transform());
        }
        else
        {
            root = GameObject::CreateTemplate(name);
            object = root.get();
        }
    }
    object->SetName(name);
    ApplyPlacement(description, *object);
    if (bare)
    {
        // Leaves before ReportUnknownFields, so the keys skipped on purpose are not reported as
        // unknown.
        return object;
    }
    for (const AssetReader& child : description.Children("children"))
    {
        std::unique_ptr<GameObject> unused;
        Build(child, object, unused, "GameObject");
    }
    if (shorthand != nullptr)
    {
        // The short form's component is added before those listed under "components". The JSON is
        // a local, so it has to outlive the reader made from it.
        const Json component = ExpandShorthand(description, *shorthand, shorthandKey);
        AddComponent(AssetReader(*this, description.source(), component, description.path()), *object);
    }
    for (const AssetReader& component : description.Children("components"))
    {
        AddComponent(component, *object);
    }
    // Last, so that a hidden object is still complete when it is shown.
    object->SetActive(description.Bool("active", object->activeSelf()));
    description.ReportUnknownFields();
    return object;
}

// Each default is the object's current value, so a key left out keeps what the template set: a
// description with only "position" on a template scaled to 2 stays at scale 2.
void AssetBuilder::ApplyPlacement(const AssetReader& description, GameObject& object)
{
    Transform& transform = object.transform();
    transform.SetLocalPosition(description.Vec3("position", transform.localPosition()));
    transform.SetLocalRotation(description.Rotation("rotation", transform.localRotation()));
    transform.SetLocalScale(description.Vec3("scale", transform.localScale()));
    if (description.Has("layer"))
    {
        const Json& value = description.node()["layer"];
        const int layer = value.is_string() ? LayerMask::NameToLayer(value.get<std::string>())
                                            : description.Int("layer", -1);
        // A layer out of range is reported and the object keeps the layer it had.
        if (layer < 0 || layer >= LayerMask::k_LayerCount)
        {
            description.Error("layer", "expected a layer number from 0 to 31 or a layer name (\"Obstacle\", "
                                       "\"Walkable\", \"Trigger\", \"Collectable\", ...)");
        }
        else
        {
            object.SetLayer(layer);
        }
    }
    object.SetTag(description.String("tag", object.tag()));
}

// Adds one component through its registered factory. A missing or unknown type is reported and
// skipped, and the object keeps its other components.
void AssetBuilder::AddComponent(const AssetReader& component, GameObject& object)
{
    const std::string type = component.String("component", "");
    const ComponentFactory* factory = AssetFactories::FindComponent(type);
    if (factory == nullptr)
    {
        component.Error("component", type.empty() ? "missing" : "unknown component type '" + type + "'");
        return;
    }
    AssetReader fields = component.ForObject(&object);
    (*factory)(object, fields);
    // Runs after the factory, when the fields it has read are known and what remains can be
    // reported.
    fields.ReportUnknownFields();
}

} // namespace engine
