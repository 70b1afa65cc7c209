#pragma once

#include <functional>
#include <string>

#include "engine/base/Color.h"
#include "engine/render/TextLabel3D.h"
#include "engine/scene/Behaviour.h"

namespace look {

// A pooled "+n" that floats up from where a gain happened and fades out. The effects pool
// switches the instance off and on for every use, so each activation starts afresh; the text
// is asked for at that moment, so it always shows the current yield.
class RisingLabel : public engine::Behaviour {
public:
    RisingLabel(engine::TextLabel3D& label, std::function<std::string()> text)
        : label(&label), text(std::move(text)) {}

    engine::TextLabel3D* label;
    std::function<std::string()> text;
    float riseSpeed = 1.6f;
    float lifeTime = 0.8f;

    void OnEnable() override;
    void OnFrame() override;

private:
    float age = 0.0f;
    float baseHeight = 0.0f;
    bool hasBase = false;
    engine::Color baseColor;
};

}  // namespace look
