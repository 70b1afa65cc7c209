#pragma once

#include <memory>
#include <string>

#include <glm/vec2.hpp>

#include "engine/base/Color.h"
#include "engine/render/Material.h"

namespace engine {
class SceneObject;
class TextLabel3D;
}  // namespace engine

namespace content {

// The house palette (see the art brief): every scene, prop and HUD piece takes its colours from
// here, so the lobby and the worlds look like one game.
namespace palette {

constexpr engine::Color Rgb(int r, int g, int b, float a = 1.0f) {
    return {static_cast<float>(r) / 255.0f, static_cast<float>(g) / 255.0f,
            static_cast<float>(b) / 255.0f, a};
}

// Ground and paths, one set per area so the player knows at once where they are.
inline constexpr engine::Color kGrass = Rgb(0x7B, 0xD3, 0x89);
inline constexpr engine::Color kGrassPath = Rgb(0x5E, 0xB0, 0x6C);
inline constexpr engine::Color kHedge = Rgb(0x3F, 0x9E, 0x57);
inline constexpr engine::Color kSand = Rgb(0xF4, 0xD7, 0x8E);
inline constexpr engine::Color kWetSand = Rgb(0xE2, 0xBE, 0x74);
// Toned, not white: lit by the sun, white snow turns to a glare that swallows the joystick and
// the white bursts.
inline constexpr engine::Color kSnow = Rgb(0xAC, 0xBE, 0xD2);
inline constexpr engine::Color kSnowPath = Rgb(0x94, 0xAB, 0xC4);
inline constexpr engine::Color kIce = Rgb(0xBF, 0xE8, 0xF7);
inline constexpr engine::Color kWater = Rgb(0x2E, 0xA8, 0xE6, 0.82f);
inline constexpr engine::Color kSeabed = Rgb(0xC9, 0xA8, 0x62);
// The later worlds, one ground (and path) each, from the autumn wood to the moon.
inline constexpr engine::Color kMoss = Rgb(0x8F, 0xA8, 0x4E);
inline constexpr engine::Color kLeafLitter = Rgb(0xB0, 0x83, 0x4C);
inline constexpr engine::Color kDune = Rgb(0xE8, 0xA8, 0x5A);
inline constexpr engine::Color kDunePath = Rgb(0xD4, 0x8E, 0x45);
inline constexpr engine::Color kJungle = Rgb(0x2F, 0x9E, 0x6A);
inline constexpr engine::Color kJunglePath = Rgb(0x7A, 0x5C, 0x3A);
inline constexpr engine::Color kCanyon = Rgb(0xD0, 0x70, 0x45);
inline constexpr engine::Color kCanyonPath = Rgb(0xE8, 0x9A, 0x6B);
inline constexpr engine::Color kBasalt = Rgb(0x5B, 0x52, 0x66);
inline constexpr engine::Color kCave = Rgb(0x7E, 0x6C, 0xC0);
inline constexpr engine::Color kCavePath = Rgb(0x9D, 0x8C, 0xDA);
inline constexpr engine::Color kCandy = Rgb(0xF9, 0xB4, 0xD4);
inline constexpr engine::Color kCandyPath = Rgb(0xFB, 0xD5, 0xE6);
inline constexpr engine::Color kSavanna = Rgb(0xD9, 0xC0, 0x5B);
inline constexpr engine::Color kSavannaPath = Rgb(0xB8, 0x96, 0x4A);
inline constexpr engine::Color kSwamp = Rgb(0x6B, 0x8E, 0x4E);
inline constexpr engine::Color kSwampWater = Rgb(0x4A, 0x7A, 0x6A, 0.9f);
inline constexpr engine::Color kReefSand = Rgb(0xF2, 0xE6, 0xC8);
inline constexpr engine::Color kLagoon = Rgb(0x5E, 0xD6, 0xD0, 0.85f);
inline constexpr engine::Color kOrchard = Rgb(0x9B, 0xC9, 0x5F);
inline constexpr engine::Color kOrchardPath = Rgb(0xC2, 0xA0, 0x6E);
inline constexpr engine::Color kGlacier = Rgb(0x9F, 0xCF, 0xE8);
inline constexpr engine::Color kCrevasse = Rgb(0x3B, 0x82, 0xC4);
inline constexpr engine::Color kMoon = Rgb(0xA3, 0xA8, 0xB4);
inline constexpr engine::Color kMoonDust = Rgb(0x86, 0x8C, 0x99);

// Props.
inline constexpr engine::Color kTrunk = Rgb(0x9A, 0x6B, 0x43);
inline constexpr engine::Color kPalmTrunk = Rgb(0xB8, 0x8A, 0x55);
inline constexpr engine::Color kLeaf = Rgb(0x4C, 0xB8, 0x5C);
inline constexpr engine::Color kPalmLeaf = Rgb(0x3E, 0xB4, 0x6A);
inline constexpr engine::Color kPine = Rgb(0x2F, 0x7D, 0x5B);
inline constexpr engine::Color kStone = Rgb(0xE5, 0xE7, 0xEB);
inline constexpr engine::Color kRock = Rgb(0xA8, 0xAF, 0xB8);
inline constexpr engine::Color kFlowerPink = Rgb(0xF4, 0x72, 0xB6);
inline constexpr engine::Color kFlowerYellow = Rgb(0xFD, 0xE0, 0x47);
inline constexpr engine::Color kCarrot = Rgb(0xF9, 0x73, 0x16);
inline constexpr engine::Color kCoal = Rgb(0x1F, 0x29, 0x37);
inline constexpr engine::Color kUmbrellaRed = Rgb(0xF8, 0x71, 0x71);
inline constexpr engine::Color kScarf = Rgb(0xEF, 0x44, 0x44);
inline constexpr engine::Color kAutumn = Rgb(0xF2, 0x8C, 0x38);
inline constexpr engine::Color kAutumnRed = Rgb(0xD9, 0x48, 0x2B);
inline constexpr engine::Color kCactus = Rgb(0x4C, 0xA0, 0x5A);
inline constexpr engine::Color kJungleLeaf = Rgb(0x1E, 0x7F, 0x4A);
inline constexpr engine::Color kMesa = Rgb(0xB2, 0x55, 0x33);
inline constexpr engine::Color kMesaTop = Rgb(0xE3, 0x8B, 0x5C);
inline constexpr engine::Color kAsh = Rgb(0x3F, 0x38, 0x48);
inline constexpr engine::Color kLava = Rgb(0xFF, 0x6A, 0x1A);
inline constexpr engine::Color kAcacia = Rgb(0x7C, 0xA8, 0x3A);
inline constexpr engine::Color kDeadWood = Rgb(0x6B, 0x5B, 0x4A);
inline constexpr engine::Color kReed = Rgb(0x5C, 0x7A, 0x2E);
inline constexpr engine::Color kCoralPink = Rgb(0xFB, 0x71, 0x85);
inline constexpr engine::Color kCoralOrange = Rgb(0xFB, 0x92, 0x3C);
inline constexpr engine::Color kCrystalCyan = Rgb(0x67, 0xE8, 0xF9);
inline constexpr engine::Color kCrystalPink = Rgb(0xF0, 0xAB, 0xFC);
inline constexpr engine::Color kCandyMint = Rgb(0x6E, 0xE7, 0xB7);
inline constexpr engine::Color kCandyLemon = Rgb(0xFD, 0xE0, 0x47);

// Game objects.
inline constexpr engine::Color kOrb = Rgb(0x38, 0xBD, 0xF8);
inline constexpr engine::Color kGold = Rgb(0xFA, 0xCC, 0x15);
inline constexpr engine::Color kLevelUp = Rgb(0x22, 0xC5, 0x5E);
// Green text that reads on the lawn.
inline constexpr engine::Color kLevelUpDark = Rgb(0x16, 0x65, 0x34);
inline constexpr engine::Color kPortalOpen = Rgb(0xA8, 0x55, 0xF7);
inline constexpr engine::Color kPortalLocked = Rgb(0x9C, 0xA3, 0xAF);
inline constexpr engine::Color kZoneIdle = Rgb(0xE0, 0xE7, 0xFF);
inline constexpr engine::Color kZoneLit = Rgb(0xFA, 0xCC, 0x15);

// The runner.
inline constexpr engine::Color kRunnerBody = Rgb(0xF9, 0x73, 0x16);
inline constexpr engine::Color kRunnerLimb = Rgb(0xEA, 0x58, 0x0C);
inline constexpr engine::Color kRunnerSkin = Rgb(0xFD, 0xE6, 0xCF);
inline constexpr engine::Color kCheek = Rgb(0xF9, 0xA8, 0xD4);

// Screen UI.
inline constexpr engine::Color kPanel = Rgb(0xFF, 0xFF, 0xFF, 0.85f);
inline constexpr engine::Color kText = Rgb(0x1F, 0x29, 0x37);
inline constexpr engine::Color kError = Rgb(0xEF, 0x44, 0x44);
inline constexpr engine::Color kBarTrack = Rgb(0x1F, 0x29, 0x37, 0.15f);
inline constexpr engine::Color kSpeedSlow = Rgb(0x3B, 0x82, 0xF6);
inline constexpr engine::Color kSpeedMid = Rgb(0x22, 0xC5, 0x5E);
inline constexpr engine::Color kSpeedFast = Rgb(0xFA, 0xCC, 0x15);

// Sky: light cyan overhead to white at the horizon.
inline constexpr engine::Color kSkyTop = Rgb(0x9E, 0xE3, 0xFA);
inline constexpr engine::Color kSkyHorizon = Rgb(0xFF, 0xFF, 0xFF);

}  // namespace palette

// Bold text on `object` that always faces the camera: signs and captions in the world.
engine::TextLabel3D& SignLabel(engine::SceneObject& object, const std::string& text, float size,
                               const engine::Color& color);

// A lit, flat-coloured material.
std::shared_ptr<engine::Material> FlatMaterial(const char* name, const engine::Color& color);
// A lit material with one of the procedural textures, repeated `repeats` times over the mesh.
std::shared_ptr<engine::Material> TexturedMaterial(const char* name, const engine::Color& color,
                                                   engine::TextureKind texture,
                                                   glm::vec2 repeats = glm::vec2(1.0f));
// Ignores the light: glowing things (orb cores, portal membranes, eyes' shine).
std::shared_ptr<engine::Material> GlowMaterial(const char* name, const engine::Color& color);

}  // namespace content
