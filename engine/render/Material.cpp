/*
 * Copies a material with all its settings; cloning a clone adds the suffix to its name again.
 */
#include "engine/render/Material.h"

namespace engine {

Material::Material(std::string name, Color color) : name_(std::move(name)), color_(color) {}

std::shared_ptr<Material> Material::Clone() const {
    auto copy = std::make_shared<Material>(*this);
    copy->name_ = name_ + " (Instance)";
    return copy;
}

}  // namespace engine
