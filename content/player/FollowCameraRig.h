#pragma once

namespace engine {
class World;
}

class SimpleFollowCamera;

namespace content {

// The gameplay camera: a rig that trails the runner from behind and above, about 40 degrees
// down, close enough that the runner stands a thumb's width tall on a portrait phone. The
// player's installer starts it following; a warp to another area cuts to the new place.
SimpleFollowCamera& BuildFollowCamera(engine::World& world);

}  // namespace content
