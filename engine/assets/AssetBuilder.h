#pragma once
// Builds the assets of one bundle from their JSON descriptions: object templates (with their children and
// components, made by the registered factories) and data assets. Templates are built on first need, so
// assets may refer to each other in any order; a loop of references is reported, not followed.
#include "engine/assets/AssetReader.h"

#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace engine
{

class AssetBundle;
class GameObject;

class AssetBuilder
{
public:
    // Object descriptions nest at most this deep, counting each child, each template a description is made
    // from and each template a component asks for; deeper ones are built bare (reported), since every level
    // is a level of recursion.
    static constexpr int k_MaxObjectDepth = 64;

    explicit AssetBuilder(AssetBundle& bundle) : m_Bundle(bundle) {}

    // Registers every asset of a file's "assets" object; a second asset of a name already taken is reported
    // and ignored.
    void AddAssets(std::unique_ptr<Json> assets, const std::string& file);
    // Builds every template, then every data asset, into the bundle.
    void BuildAll();

    // The template asset of that name, built if need be; `from` and `key` name the field that asked.
    GameObject* GetTemplate(const std::string& name, const AssetReader& from, std::string_view key);
    // The data asset of that name, built if need be.
    DataAsset* GetData(const std::string& name, const AssetReader& from, std::string_view key);
    // Builds an object description under `parent` (component factories use it to add authored children).
    GameObject* BuildChild(const AssetReader& description, GameObject& parent);

    // One line per distinct problem: "<file>: asset '<asset>', field '<field>': <message>".
    void Error(const AssetSource& source, std::string_view field, std::string_view message);

private:
    enum class State
    {
        Pending,
        Building,
        Built,
    };
    struct Description
    {
        AssetSource source;
        const Json* json = nullptr;
        State state = State::Pending;
    };

    bool IsData(const Description& description) const;
    GameObject* BuildTemplateAsset(Description& description);
    DataAsset* BuildDataAsset(Description& description);
    GameObject* Build(const AssetReader& description, GameObject* parent, std::unique_ptr<GameObject>& root,
                      const std::string& defaultName);
    GameObject* BuildFromTemplate(const AssetReader& description, GameObject* parent,
                                  std::unique_ptr<GameObject>& root);
    void ApplyPlacement(const AssetReader& description, GameObject& object);
    void AddComponent(const AssetReader& component, GameObject& object);

    AssetBundle& m_Bundle;
    std::vector<std::unique_ptr<Json>> m_Documents;
    std::map<std::string, Description, std::less<>> m_Descriptions;
    std::vector<std::string> m_Order;
    std::set<std::string, std::less<>> m_Expanding;
    std::set<std::string, std::less<>> m_Reported;
    int m_Depth = 0;
};

} // namespace engine
