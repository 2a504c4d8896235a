#include "game/services/ServiceAssetFactories.h"

#include "engine/assets/AssetFactories.h"
#include "game/services/update/UpdatePrompt.h"
#include "game/ui/ScreenFields.h"

using engine::AssetReader;

namespace
{
engine::Text* TextAt(const AssetReader& fields, std::string_view key)
{
    return ScreenFields::Widget<engine::Text>(fields, key, "Text");
}

std::string RequiredText(const AssetReader& fields, std::string_view key)
{
    return fields.Require(key) ? fields.String(key, "") : "";
}

UpdatePrompt::Texts ReadPromptTexts(const AssetReader& fields)
{
    return UpdatePrompt::Texts{RequiredText(fields, "title"), RequiredText(fields, "flexibleBody"),
                               RequiredText(fields, "immediateBody"), RequiredText(fields, "downloadLabel"),
                               RequiredText(fields, "laterLabel")};
}

void ReadUpdatePrompt(engine::GameObject& object, AssetReader& fields)
{
    auto* prompt = object.AddComponent<UpdatePrompt>();
    prompt->title = TextAt(fields, "title");
    prompt->body = TextAt(fields, "body");
    prompt->downloadLabel = TextAt(fields, "downloadLabel");
    prompt->laterLabel = TextAt(fields, "laterLabel");
    if (!fields.Require("texts"))
    {
        return;
    }
    const AssetReader languages = fields.Child("texts");
    for (const auto& [language, unused] : languages.node().items())
    {
        prompt->texts[language] = ReadPromptTexts(languages.Child(language));
    }
    if (!prompt->texts.contains("en"))
    {
        fields.Error("texts", "expected the English texts under \"en\"");
    }
}
} // namespace

void ServiceAssetFactories::Register()
{
    engine::AssetFactories::RegisterComponent("UpdatePrompt", ReadUpdatePrompt);
}
