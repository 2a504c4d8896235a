/*
 * Follows a model from JSON text to a parsed description and on to game objects with meshes and
 * materials. The first group parses text and checks either the values read or the error that names
 * the faulty field. The second group feeds parsed descriptions to the builder, as a detached
 * template or directly into the scene, and inspects the resulting children by name or path. Much
 * of it concerns sharing: materials are compared by pointer, because parts with equal looks must
 * end up with the very same object. One sample car serves both groups, so a change to it touches
 * the expectations of each.
 */
#include "engine/render/ModelDescription.h"
#include "engine/core/Instantiate.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ModelBuilder.h"
#include "support/EngineTest.h"

using namespace engine;
using nlohmann::json;

namespace
{
// Covers the main forms a part can take: two parts naming one material, a scale given as a list
// and as a single number, a part without a name, a colour with alpha, and a group that has
// children but no shape. The tests rely on the order of the parts, since they index them and since
// unnamed parts are named after their position.
const char* k_Car = R"({
  "colliders": [{"center": [0, 0.5, 0], "size": [1, 1, 2]}],
  "materials": {"paint": {"color": "#FF3300", "emission": [0, 0, 0], "blinking": true}},
  "parts": [
    {"name": "body", "shape": "box", "position": [0, 0.5, 0], "scale": [1, 0.5, 2], "material": "paint"},
    {"name": "roof", "shape": "box", "position": [0, 1, 0], "scale": 0.5, "material": "paint"},
    {"shape": "cylinder", "rotation": [0, 0, 90], "color": "#1A1A1A80", "transparent": true, "spin": 90},
    {"name": "axle", "parts": [{"shape": "sphere", "unlit": true, "emission": "#FFFF00"}]}
  ]
})";

// A failed parse marks the test as failed and prints the error, then hands back an empty
// description so the caller can go on without reading an empty optional. Text that isn't valid
// JSON never gets that far: json::parse throws.
ModelDescription Parse(const char* text)
{
    std::string error;
    auto model = ModelDescription::FromJson(json::parse(text), error);
    EXPECT_TRUE(model.has_value()) << error;
    return model.value_or(ModelDescription{});
}
} // namespace

TEST(ModelDescription, ReadsPartsPlacementsLooksAndNamedMaterials)
{
    const ModelDescription model = Parse(k_Car);
    // Stops the test here on a wrong count, because the lines below index the list directly.
    ASSERT_EQ(model.parts.size(), 4u);
    const ModelPart& body = model.parts[0];
    EXPECT_EQ(body.name, "body");
    EXPECT_EQ(body.shape, PrimitiveType::Box);
    EXPECT_EQ(body.position, glm::vec3(0, 0.5f, 0));
    EXPECT_EQ(body.scale, glm::vec3(1, 0.5f, 2));
    EXPECT_EQ(body.material, "paint");
    // A single number is spread over all three axes, so 0.5 becomes (0.5, 0.5, 0.5).
    EXPECT_EQ(model.parts[1].scale, glm::vec3(0.5f));

    const ModelLook& paint = model.materials.at("paint");
    EXPECT_NEAR(paint.color.r, 1.0f, 1e-6f);
    // The green byte of #FF3300 is 0x33, which is 51, and 51 / 255 = 0.2. With no alpha digits the
    // colour is opaque.
    EXPECT_NEAR(paint.color.g, 0.2f, 1e-6f);
    EXPECT_NEAR(paint.color.a, 1.0f, 1e-6f);
    EXPECT_TRUE(paint.blinking);

    const ModelPart& wheel = model.parts[2];
    // A part without a name gets its shape followed by its index in the list, here "cylinder" and
    // 2.
    EXPECT_EQ(wheel.name, "cylinder2");
    EXPECT_EQ(wheel.rotation, glm::vec3(0, 0, 90));
    // The last two digits of #1A1A1A80 are the alpha: 0x80 is 128 out of 255.
    EXPECT_NEAR(wheel.look.color.a, 128.0f / 255.0f, 1e-6f);
    EXPECT_TRUE(wheel.look.transparent);
    EXPECT_EQ(wheel.look.spin, 90.0f);

    const ModelPart& axle = model.parts[3];
    // A part may leave out its shape when it groups other parts, so the field is optional and must
    // be tested before use.
    EXPECT_FALSE(axle.shape.has_value());
    ASSERT_EQ(axle.parts.size(), 1u);
    EXPECT_TRUE(axle.parts[0].look.unlit);
    EXPECT_EQ(axle.parts[0].look.emission, glm::vec4(1, 1, 0, 1));
}

struct BadModel
{
    // Well-formed JSON in each case, so the failure comes from reading the model and not from the
    // JSON parser.
    const char* json;
    // The beginning of the expected message; the rest may differ.
    const char* error;
};

// GoogleTest finds this by argument type and uses it to show the parameter, so a failing case
// prints its JSON instead of raw bytes.
void PrintTo(const BadModel& model, std::ostream* out)
{
    *out << model.json;
}

class ModelDescriptionErrors : public testing::TestWithParam<BadModel>
{
};

TEST_P(ModelDescriptionErrors, NameTheFieldAtFault)
{
    std::string error;
    EXPECT_FALSE(ModelDescription::FromJson(json::parse(GetParam().json), error).has_value());
    // Searching backwards from position 0 can match only at the very start, so this is a prefix
    // test. "parts[0].color: expected" therefore passes whatever follows it, while a message with
    // another path in front fails.
    EXPECT_EQ(error.rfind(GetParam().error, 0), 0u) << "got: " << error;
}

// Each message starts with the path to the fault, built from field names and list indexes, such as
// parts[0].parts[0].rotation for a nested part. A new check in the reader needs a row here with
// the smallest model that triggers it, valid in other respects so that no earlier check answers
// first.
INSTANTIATE_TEST_SUITE_P(
    Table, ModelDescriptionErrors,
    testing::Values(
        BadModel{R"([])", "model: expected an object"}, BadModel{R"({})", "parts: missing"},
        BadModel{R"({"parts": []})", "parts: a model needs at least one part"},
        BadModel{R"({"parts": {}})", "parts: expected a list of parts"},
        BadModel{R"({"parts": [3]})", "parts[0]: expected an object"},
        BadModel{R"({"parts": [{"shape": "cube"}]})", "parts[0].shape: expected one of box, wedge"},
        BadModel{R"({"parts": [{"shape": "box", "scale": [1, 2]}]})",
                 "parts[0].scale: expected a number or [x, y, z]"},
        BadModel{R"({"parts": [{"shape": "box", "position": 1}]})", "parts[0].position: expected [x, y, z]"},
        BadModel{R"({"parts": [{"shape": "box", "color": "#12345"}]})",
                 "parts[0].color: expected \"#RRGGBB\""},
        BadModel{R"({"parts": [{"shape": "box", "color": "#GG0000"}]})", "parts[0].color: expected"},
        BadModel{R"({"parts": [{"shape": "box", "color": [1, 2, 0]}]})", "parts[0].color: expected"},
        BadModel{R"({"parts": [{"shape": "box", "colour": "#FFFFFF"}]})", "parts[0].colour: unknown field"},
        BadModel{R"({"parts": [{"shape": "box", "transparent": "yes"}]})",
                 "parts[0].transparent: expected true or false"},
        BadModel{R"({"parts": [{"shape": "box", "spin": "fast"}]})", "parts[0].spin: expected a number"},
        BadModel{R"({"parts": [{"name": "", "shape": "box"}]})", "parts[0].name: expected a non-empty text"},
        BadModel{R"({"parts": [{"shape": "box", "material": "paint"}]})",
                 "parts[0].material: no material named \"paint\""},
        BadModel{
            R"({"materials": {"paint": {}}, "parts": [{"shape": "box", "material": "paint", "color": "#00FF00"}]})",
            "parts[0]: give either \"material\" or colour fields"},
        BadModel{R"({"materials": {"paint": {"glow": 1}}, "parts": [{"shape": "box"}]})",
                 "materials.paint.glow: unknown field"},
        BadModel{R"({"materials": [], "parts": [{"shape": "box"}]})", "materials: expected an object"},
        BadModel{R"({"parts": [{"shape": "box", "parts": [{"shape": "cone", "rotation": "up"}]}]})",
                 "parts[0].parts[0].rotation: expected [x, y, z]"}));

class ModelBuilderTest : public testing_support::EngineTest
{
};

TEST_F(ModelBuilderTest, BuildsOneChildPerPartWithItsPlacementMeshAndLook)
{
    // The template is owned by the returned pointer and must outlive the raw child pointers taken
    // from it below.
    const auto model = ModelBuilder::BuildTemplate(Parse(k_Car), "car");
    EXPECT_EQ(model->name(), "car");
    ASSERT_EQ(model->children().size(), 4u);

    GameObject* body = model->Find("body");
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->transform().localPosition(), glm::vec3(0, 0.5f, 0));
    EXPECT_EQ(body->transform().localScale(), glm::vec3(1, 0.5f, 2));
    auto* bodyRenderer = body->GetComponent<MeshRenderer>();
    ASSERT_NE(bodyRenderer, nullptr);
    // Meshes are compared by pointer, so equal requests to PrimitiveMesh must return one cached
    // mesh.
    EXPECT_EQ(bodyRenderer->mesh(), PrimitiveMesh::Get(PrimitiveType::Box, 1))
        << "a part two units long bends no visible amount along itself: its edges are not cut";
    // The description's true/false flag reaches the shader as a number, with 1 for true.
    EXPECT_EQ(bodyRenderer->sharedMaterial()->GetFloat("_Blinking"), 1.0f);

    // Parts naming one material share it, so one emission change reaches the whole paint job.
    EXPECT_EQ(model->Find("roof")->GetComponent<MeshRenderer>()->sharedMaterial(),
              bodyRenderer->sharedMaterial());

    GameObject* wheel = model->Find("cylinder2");
    ASSERT_NE(wheel, nullptr);
    // Compares the total angle of the rotation and not its components, because a quaternion and
    // its negation stand for the same turn.
    EXPECT_NEAR(glm::angle(wheel->transform().localRotation()), glm::radians(90.0f), 1e-4f);
    const auto& wheelMaterial = wheel->GetComponent<MeshRenderer>()->sharedMaterial();
    EXPECT_NE(wheelMaterial, bodyRenderer->sharedMaterial());
    EXPECT_EQ(wheelMaterial->blendMode(), BlendMode::Transparent);
    EXPECT_EQ(wheelMaterial->GetFloat(ShaderIds::k_SpinSpeed), 90.0f);

    GameObject* axle = model->Find("axle");
    // A group without a shape becomes a plain object that only carries its children, so code
    // walking the parts can't expect a renderer on each.
    EXPECT_EQ(axle->GetComponent<MeshRenderer>(), nullptr);
    // Nested parts are found by a path with slashes. The index in a made-up name counts within the
    // part's own list, so the sphere is number 0 under the axle.
    GameObject* ball = model->Find("axle/sphere0");
    ASSERT_NE(ball, nullptr);
    const auto& ballMaterial = ball->GetComponent<MeshRenderer>()->sharedMaterial();
    EXPECT_FALSE(ballMaterial->lit());
    EXPECT_EQ(ballMaterial->GetColor("_EmissionColor"), glm::vec4(1, 1, 0, 1));
}

TEST_F(ModelBuilderTest, CopiesOfATemplateShareItsMaterials)
{
    const auto model = ModelBuilder::BuildTemplate(Parse(k_Car), "car");
    GameObject* first = Instantiate(*model);
    GameObject* second = Instantiate(*model);
    // Instantiating must copy the objects but not their materials; both copies and the template
    // are compared for the same pointer.
    const auto& firstPaint = first->Find("body")->GetComponent<MeshRenderer>()->sharedMaterial();
    EXPECT_EQ(firstPaint, second->Find("body")->GetComponent<MeshRenderer>()->sharedMaterial());
    EXPECT_EQ(firstPaint, model->Find("body")->GetComponent<MeshRenderer>()->sharedMaterial());
}

// Equal looks share one material across models, so their parts can be drawn together; any difference of
// look, or another picture of the same name, keeps them apart.
TEST_F(ModelBuilderTest, EqualLooksOfDifferentModelsShareOneMaterial)
{
    // Two pictures that are both served under the name "flag", so sharing by name alone would
    // wrongly merge them.
    const auto red = std::make_shared<Texture>(1, 1, std::vector<uint8_t>{255, 0, 0, 255});
    const auto blue = std::make_shared<Texture>(1, 1, std::vector<uint8_t>{0, 0, 255, 255});
    const auto car = ModelBuilder::BuildTemplate(Parse(k_Car), "car");
    // Against the car's paint, "seat" has the same look written inline, "dull" lacks the blinking,
    // and "glow" differs by a single step of red in its emission. Each unequal part differs in one
    // field, so a field left out of the comparison makes exactly one check fail.
    const auto kart = ModelBuilder::BuildTemplate(Parse(R"({"parts": [
        {"name": "seat", "shape": "box", "color": "#FF3300", "blinking": true},
        {"name": "dull", "shape": "box", "color": "#FF3300"},
        {"name": "glow", "shape": "box", "color": "#FF3300", "blinking": true, "emission": "#010000"},
        {"name": "flag", "shape": "box", "texture": "flag"}]})"),
                                                  "kart", [&](const std::string&) { return red; });
    const auto boat = ModelBuilder::BuildTemplate(Parse(R"({"parts": [
        {"name": "flag", "shape": "box", "texture": "flag"},
        {"name": "sail", "shape": "box", "texture": "flag"}]})"),
                                                  "boat", [&](const std::string&) { return blue; });
    // Returns the shared pointer by value, so comparing two results compares which material object
    // is held, not its contents.
    const auto materialOf = [](const std::unique_ptr<GameObject>& model, const char* part)
    { return model->Find(part)->GetComponent<MeshRenderer>()->sharedMaterial(); };
    EXPECT_EQ(materialOf(kart, "seat"), materialOf(car, "body")) << "a named material and an equal look";
    EXPECT_NE(materialOf(kart, "dull"), materialOf(car, "body"));
    EXPECT_NE(materialOf(kart, "glow"), materialOf(car, "body"));
    EXPECT_NE(materialOf(kart, "flag"), materialOf(boat, "flag"));
    // Within one model the same texture object gives the same look, so the two parts share.
    EXPECT_EQ(materialOf(boat, "sail"), materialOf(boat, "flag"));
    EXPECT_EQ(materialOf(boat, "flag")->mainTexture(), blue);
}

TEST_F(ModelBuilderTest, BuildsInTheSceneUnderAParent)
{
    GameObject* holder = GameObject::Create("holder");
    // Unlike a template, this car goes straight into the scene below the given parent and takes
    // part in it at once.
    GameObject* car = ModelBuilder::Build(Parse(k_Car), "car", &holder->transform());
    EXPECT_EQ(car->parentObject(), holder);
    EXPECT_TRUE(car->TakesPart());
    // Five objects come from the parts, but the axle has no shape: body, roof, cylinder and the
    // sphere below the axle make four renderers.
    EXPECT_EQ(car->GetComponentsInChildren<MeshRenderer>().size(), 4u);
}

TEST_F(ModelBuilderTest, TexturesComeFromTheSourceAndAMissingOneIsLogged)
{
    const ModelDescription model = Parse(R"({"parts": [
        {"name": "sign", "shape": "plane", "texture": "arrow"},
        {"name": "flag", "shape": "plane", "texture": "missing"}]})");
    auto arrow = Texture::Solid(255, 0, 0);
    // Has to exist before the build, since the error is logged while building.
    LogCapture log;
    // The source answers null for an unknown name. The build still finishes, leaving that part
    // without a picture, and the log names the model, the texture and the part.
    const auto built = ModelBuilder::BuildTemplate(
        model, "signpost", [&](const std::string& name) { return name == "arrow" ? arrow : nullptr; });
    EXPECT_EQ(built->Find("sign")->GetComponent<MeshRenderer>()->sharedMaterial()->mainTexture(), arrow);
    EXPECT_EQ(built->Find("flag")->GetComponent<MeshRenderer>()->sharedMaterial()->mainTexture(), nullptr);
    EXPECT_TRUE(
        log.Contains(LogLevel::Error, "Model 'signpost': can't find the texture 'missing' of 'flag'"));
}

// Parts written with the same look share one material (so they can be drawn together); another look gets
// its own.
TEST_F(ModelBuilderTest, PartsOfOneLookShareAMaterial)
{
    // "left" and "right" differ in shape but not in look, which shows that the shape plays no role
    // in sharing a material.
    const auto model = ModelBuilder::BuildTemplate(Parse(R"({"parts": [
        {"name": "left", "shape": "box", "color": "#FFFFFF"},
        {"name": "right", "shape": "sphere", "color": "#FFFFFF"},
        {"name": "stripe", "shape": "box", "color": "#FF0000"}]})"),
                                                   "fence");
    const auto material = [&model](const char* part)
    { return model->Find(part)->GetComponent<MeshRenderer>()->sharedMaterial(); };
    EXPECT_EQ(material("left"), material("right"));
    EXPECT_NE(material("left"), material("stripe"));
}

// A part is cut into one piece per k_BendSpan of its longest side (a box's edges each by its own length), at
// most k_MostDetail, sized as it is in its model (its parents' scales included).
TEST_F(ModelBuilderTest, PartsAreCutAsFinelyAsTheirSizeNeeds)
{
    EXPECT_EQ(PrimitiveMesh::DetailFor(glm::vec3(0.5f)), 1);
    // 2.5 still fits in one piece while 2.6 on the next line needs two, so this pair pins the
    // length at which a part is first cut.
    EXPECT_EQ(PrimitiveMesh::DetailFor(glm::vec3(0.2f, 2.5f, 0.2f)), 1);
    EXPECT_EQ(PrimitiveMesh::DetailFor(glm::vec3(0.2f, 0.2f, -2.6f)), 2) << "a mirrored part keeps its size";
    EXPECT_EQ(PrimitiveMesh::DetailFor(glm::vec3(13.5f, 0.2f, 4.0f)), 4);
    // Far beyond any useful size, to show that the count stops at the limit instead of growing
    // with the part.
    EXPECT_EQ(PrimitiveMesh::DetailFor(glm::vec3(400.0f)), PrimitiveMesh::k_MostDetail);
    const auto model = ModelBuilder::BuildTemplate(
        Parse(
            R"({"parts": [{"name": "group", "scale": [1, 1, 10], "parts": [{"name": "plank", "shape": "box"}]}]})"),
        "bridge");
    // The plank has no scale of its own, so its size comes from the group: (1, 1, 1) times (1, 1,
    // 10). Sized alone it would count as one unit long and stay uncut.
    EXPECT_EQ(model->Find("group/plank")->GetComponent<MeshRenderer>()->mesh(),
              PrimitiveMesh::Get(PrimitiveType::Box, glm::vec3(1, 1, 10)));
    EXPECT_LT(PrimitiveMesh::Get(PrimitiveType::Box, 1)->vertices().size(),
              PrimitiveMesh::Get(PrimitiveType::Box, 4)->vertices().size());
}
