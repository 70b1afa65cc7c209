/*
 * Trigger enters and exits of player colliders move a counter, and each change reapplies the
 * materials to the whole list. After two enters, one exit leaves 1, so the swapped look stays.
 */
#include "gameplay/ChangeMaterialOnPlayerEnter.h"

#include "engine/physics/PhysicsBody.h"
#include "engine/scene/SceneObject.h"

void ChangeMaterialOnPlayerEnter::UpdateMaterials() {
    for (const ChangeShaderData& data : renderers) {
        if (counter != 0) {
            data.ChangeMaterial();
        } else {
            data.ToNormal();
        }
    }
}

bool ChangeMaterialOnPlayerEnter::IsPlayer(const engine::Collider& other) {
    const engine::PhysicsBody* body = other.AttachedBody();
    // The tag is read from the body's object, not the collider's; a collider without a body
    // doesn't count.
    return body != nullptr && body->Object().CompareTag(kPlayerTag);
}

void ChangeMaterialOnPlayerEnter::OnTriggerEnter(engine::Collider& other) {
    if (IsPlayer(other)) {
        ++counter;
        UpdateMaterials();
    }
}

void ChangeMaterialOnPlayerEnter::OnTriggerExit(engine::Collider& other) {
    if (IsPlayer(other)) {
        --counter;
        UpdateMaterials();
    }
}
