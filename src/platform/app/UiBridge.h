#pragma once
// Joins the interface to the rest of the engine: input becomes pointer and
// navigation events, the interface's draw list is painted over the world, and
// text is measured with the real fonts.
namespace engine {

class World;
class Input;

// Feeds this frame's mouse, touches, arrows and submit/cancel to the
// interface (if the world has one). Call after the input's events are in.
void FeedInterface(World& world, const Input& input);

// While captured, keys and controller buttons reach no menu (a controls page
// waiting for the key to bind); pointers still do.
void SetNavigationCaptured(bool captured);
bool NavigationCaptured();

// Adds the painter of the interface's draw list to the world.
void AttachInterfacePainter(World& world);

}  // namespace engine
