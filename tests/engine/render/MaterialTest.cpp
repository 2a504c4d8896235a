/*
 * Checks how materials, per-renderer property blocks and engine-wide shader values store and share
 * what a renderer draws with. The cases move from one material's defaults, through two renderers
 * holding the same material, to a private copy and then a block laid over a shared material. Most
 * renderers come from one helper that puts a box mesh and a given material on a new object. Global
 * shader values and render settings outlive a single material, so one case sets them and then
 * resets the engine to see them return to their defaults.
 */
#include "engine/core/Instantiate.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PrimitiveMesh.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Shader.h"
#include "support/EngineTest.h"

using namespace engine;

class MaterialTest : public testing_support::EngineTest
{
protected:
    // Takes the shared pointer by value and moves it on, so a caller that keeps its own copy
    // shares one material between several boxes.
    MeshRenderer* AddBox(const char* name, std::shared_ptr<Material> material)
    {
        return GameObject::Create(name)->AddComponent<MeshRenderer>(PrimitiveMesh::Get(PrimitiveType::Box),
                                                                    std::move(material));
    }
};

TEST_F(MaterialTest, StartsWhiteWithABlackEmissionAndNoPicture)
{
    Material material;
    EXPECT_EQ(material.color(), glm::vec4(1.0f));
    EXPECT_TRUE(material.HasProperty("_EmissionColor"));
    EXPECT_EQ(material.GetColor("_EmissionColor"), glm::vec4(0, 0, 0, 1));
    EXPECT_EQ(material.mainTexture(), nullptr);
    EXPECT_FALSE(material.HasProperty("_RotationOffset"));
    // Reading a property that was never set gives zero, so a value of 0 alone can't tell "unset"
    // from "set to 0"; HasProperty can.
    EXPECT_EQ(material.GetFloat("_RotationOffset"), 0.0f);
}

TEST_F(MaterialTest, NamesAndIdsReachTheSameValue)
{
    EXPECT_EQ(Shader::PropertyToID("_EmissionColor"), ShaderIds::k_EmissionColor);
    EXPECT_EQ(Shader::PropertyToID("_CurveStrengthX"), ShaderIds::k_CurveStrengthX);
    EXPECT_EQ(Shader::PropertyName(ShaderIds::k_BlinkingValue), "_BlinkingValue");
    // An id has to be stable across lookups and distinct for each name, even where one name is the
    // beginning of another.
    const int shine = Shader::PropertyToID("_ShineLocation");
    EXPECT_EQ(Shader::PropertyToID("_ShineLocation"), shine);
    EXPECT_NE(shine, Shader::PropertyToID("_ShineLocationX"));

    Material material;
    material.SetFloat("_ShineLocation", 0.25f);
    EXPECT_EQ(material.GetFloat(shine), 0.25f);
    material.SetFloat(shine, 0.5f);
    EXPECT_EQ(material.GetFloat("_ShineLocation"), 0.5f);
    material.SetColor(glm::vec4(1, 0, 0, 1));
    EXPECT_EQ(material.GetColor("_Color"), glm::vec4(1, 0, 0, 1));
}

TEST_F(MaterialTest, SharedMaterialChangesShowOnEveryRendererUsingIt)
{
    auto paint = Material::Create(glm::vec4(0, 0, 1, 1));
    MeshRenderer* car = AddBox("car", paint);
    MeshRenderer* driver = AddBox("driver", paint);
    // The change goes through the car's pointer and is read through the driver's, which shows that
    // both hold one object.
    car->sharedMaterial()->SetColor("_EmissionColor", glm::vec4(1, 0.92f, 0.02f, 1));
    EXPECT_EQ(driver->sharedMaterial()->GetColor("_EmissionColor"), glm::vec4(1, 0.92f, 0.02f, 1));
}

TEST_F(MaterialTest, OwnMaterialIsACopyThatLeavesTheOthersAlone)
{
    auto paint = Material::Create(glm::vec4(0, 0, 1, 1), "paint");
    MeshRenderer* car = AddBox("car", paint);
    MeshRenderer* other = AddBox("other", paint);
    // Asking for material() swaps the shared material for a private copy, and later calls return
    // that same copy. From then on sharedMaterial() of this renderer points to the copy too, while
    // the other box still holds the blue original.
    Material& own = car->material();
    own.SetColor(glm::vec4(1, 0, 0, 1));
    EXPECT_EQ(&car->material(), &own);
    EXPECT_EQ(car->sharedMaterial().get(), &own);
    EXPECT_EQ(own.name(), "paint");
    EXPECT_EQ(other->sharedMaterial()->color(), glm::vec4(0, 0, 1, 1));

    // A copy of the renderer gets its own copy of that material; a shared one stays shared.
    MeshRenderer* carCopy = Instantiate(*car);
    EXPECT_NE(carCopy->sharedMaterial(), car->sharedMaterial());
    EXPECT_EQ(carCopy->sharedMaterial()->color(), glm::vec4(1, 0, 0, 1));
    EXPECT_EQ(Instantiate(*other)->sharedMaterial(), paint);
}

TEST_F(MaterialTest, PropertyBlockOverridesForOneRendererOnly)
{
    auto gold = Material::Create(glm::vec4(1, 0.8f, 0, 1));
    MeshRenderer* coin = AddBox("coin", gold);
    EXPECT_FALSE(coin->HasPropertyBlock());
    EXPECT_EQ(coin->propertyBlock(), nullptr);

    MaterialPropertyBlock block;
    block.SetFloat("_RotationOffset", 0.4f);
    coin->SetPropertyBlock(block);
    // Reusing the block after handing it over must not reach the coin, which still reads 0.4 and
    // not 0.8.
    block.Clear();
    block.SetFloat("_RotationOffset", 0.8f); // the renderer keeps its own copy
    ASSERT_TRUE(coin->HasPropertyBlock());
    EXPECT_EQ(coin->propertyBlock()->GetFloat("_RotationOffset"), 0.4f);
    // The override lives on the renderer, so the material it is laid over gains no property.
    EXPECT_FALSE(gold->HasProperty("_RotationOffset"));

    MaterialPropertyBlock read;
    coin->GetPropertyBlock(read);
    EXPECT_EQ(read.GetFloat(ShaderIds::k_RotationOffset), 0.4f);

    // Setting an empty block counts as having no block at all, which is how an override is taken
    // off again.
    coin->SetPropertyBlock(MaterialPropertyBlock{});
    EXPECT_FALSE(coin->HasPropertyBlock());
}

TEST_F(MaterialTest, GlobalValuesAreReadByNameOrIdAndForgottenOnReset)
{
    EXPECT_EQ(Shader::GetGlobalFloat("_CurveStrength"), 0.0f);
    Shader::SetGlobalFloat("_CurveStrength", 0.003f);
    Shader::SetGlobalFloat(ShaderIds::k_CurveStrengthX, -0.35f);
    Shader::SetGlobalColor("_Tint", glm::vec4(1, 0, 1, 1));
    EXPECT_EQ(Shader::GetGlobalFloat(ShaderIds::k_CurveStrength), 0.003f);
    EXPECT_EQ(Shader::GetGlobalFloat("_CurveStrengthX"), -0.35f);
    EXPECT_EQ(Shader::GetGlobalColor("_Tint"), glm::vec4(1, 0, 1, 1));

    RenderSettings::SetFog(true);
    RenderSettings::SetFogColor(glm::vec4(1, 0, 0, 1));
    RenderSettings::SetSkybox(Material::Create());
    Engine::Reset();
    EXPECT_EQ(Shader::GetGlobalFloat("_CurveStrength"), 0.0f);
    // Asks for presence and not for a value, since an unset property could also read as a default.
    EXPECT_FALSE(Shader::globals().HasProperty("_Tint"));
    EXPECT_FALSE(RenderSettings::fog());
    // Compares with a freshly built state, so the test stays right if the default fog colour
    // changes.
    EXPECT_EQ(RenderSettings::fogColor(), RenderSettingsState{}.fogColor);
    EXPECT_EQ(RenderSettings::skybox(), nullptr);
}

TEST_F(MaterialTest, BoundsFollowTheObjectPlacement)
{
    MeshRenderer* box = AddBox("box", Material::Create());
    box->transform().SetPosition(glm::vec3(0, 0, 10));
    box->transform().SetLocalScale(glm::vec3(2, 1, 4));
    const Bounds bounds = box->bounds();
    EXPECT_EQ(bounds.center, glm::vec3(0, 0, 10));
    // The size equals the scale because the box mesh measures one unit along each axis.
    EXPECT_EQ(bounds.size(), glm::vec3(2, 1, 4));
}
