#pragma once
// What a surface looks like: colour ("_Color"), picture ("_MainTex"), emission ("_EmissionColor")
// and any other named value, plus how it is drawn. Renderers share a material through a shared_ptr,
// so a change to it shows on every renderer that uses it.
#include "engine/render/ShaderProperties.h"

#include <memory>
#include <string>

namespace engine
{

enum class BlendMode
{
    Opaque,
    Transparent, // alpha blended, drawn after the opaque things, far to near
    Additive,    // adds its colour (glows, sparks)
};

class Material : public ShaderProperties
{
public:
    explicit Material(const glm::vec4& color = glm::vec4(1.0f), std::string name = "Material");
    static std::shared_ptr<Material> Create(const glm::vec4& color = glm::vec4(1.0f),
                                            std::string name = "Material");

    const std::string& name() const { return m_Name; }
    void SetName(std::string name) { m_Name = std::move(name); }

    glm::vec4 color() const { return GetColor(ShaderIds::k_Color); }
    using ShaderProperties::SetColor;
    void SetColor(const glm::vec4& color) { SetColor(ShaderIds::k_Color, color); }
    std::shared_ptr<Texture> mainTexture() const { return GetTexture(ShaderIds::k_MainTex); }
    void SetMainTexture(std::shared_ptr<Texture> texture)
    {
        SetTexture(ShaderIds::k_MainTex, std::move(texture));
    }

    BlendMode blendMode() const { return m_BlendMode; }
    void SetBlendMode(BlendMode mode) { m_BlendMode = mode; }
    // Unlit surfaces show colour x texture + emission, untouched by the light (the fog still applies).
    bool lit() const { return m_Lit; }
    void SetLit(bool lit) { m_Lit = lit; }

private:
    std::string m_Name;
    BlendMode m_BlendMode = BlendMode::Opaque;
    bool m_Lit = true;
};

} // namespace engine
