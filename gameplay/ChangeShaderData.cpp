/*
 * Assigns one of two shared materials; an entry without a renderer is skipped.
 */
#include "gameplay/ChangeShaderData.h"

void ChangeShaderData::ToNormal() const {
    if (renderer != nullptr) {
        renderer->SetSharedMaterial(normalMaterial);
    }
}

void ChangeShaderData::ChangeMaterial() const {
    if (renderer != nullptr) {
        renderer->SetSharedMaterial(toMaterial);
    }
}
