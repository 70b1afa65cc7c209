#pragma once

#include <memory>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "content/pets/PetCatalogueAsset.h"
#include "engine/scene/Behaviour.h"
#include "pets/PetDefinition.h"

namespace content {

// Every kind's definition with its logic and view templates, made for one scene build from the
// catalogue. The templates share each kind's baked figure. It sits on the pet manager's object,
// so the definitions the manager, the shops and the room point at live as long as they do.
//
// A view is the figure on a root that carries PetSelectable and a solid pick box. The box is
// as wide as a room cell and as tall as the tallest figure (larger than an anchor's box, which
// it encloses when the view stands on its anchor): a pointer ray from the room camera always
// enters a standing view's box before its anchor's, and the anchor-only ray of a drop meets the
// anchor under the view. No higher or deeper, so that a row's boxes do not hide the feet of the
// row behind (2.1 apart, seen at 43 to 50 degrees: a ray to the feet behind passes the back of
// the boxes in front about 1.7 up).
class PetKindsAsset : public engine::Behaviour {
public:
    static constexpr glm::vec3 kPickBox{1.6f, 1.45f, 1.1f};
    // Views are shown larger than the pets that follow the runner: the room's camera is far up.
    static constexpr float kViewScale = 1.1f;

    explicit PetKindsAsset(const PetCatalogueData& catalogue);

    std::vector<const PetDefinition*> Definitions() const;
    // Null for a name the catalogue lacks.
    const PetDefinition* Find(const std::string& name) const;

private:
    std::vector<std::unique_ptr<PetDefinition>> definitions;
};

}  // namespace content
