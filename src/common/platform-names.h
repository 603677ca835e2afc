/*
 * Lets game code use the platform's types without their namespace. The classes it only declares
 * ahead can be named in headers as references, pointers or handles. A source file that creates one
 * of them or calls its members must include the header that defines it, and the same holds for
 * Json.
 */
#pragma once

#include "platform/geometry.h"
#include "platform/graphics.h"
#include "platform/lifetime.h"
#include "platform/scheduler.h"

#include <nlohmann/json_fwd.hpp>

namespace platform {

class Button;
class Console;
class DisplayObject;
class Emitter;
class Group;
class Image;
class Random;
class Sprite;
class Text;
struct Viewport;

} // namespace platform

// The platform's everyday types, which the game names without their namespace.
namespace quorble {

using platform::Bounds;
using platform::Button;
using platform::Callback;
using platform::Color;
using platform::Console;
using platform::DisplayObject;
using platform::Easing;
using platform::Emitter;
using platform::Font;
using platform::FrameRef;
using platform::Graphics;
using platform::Group;
using platform::Handle;
using platform::Image;
using platform::Lifetime;
using platform::Millis;
using platform::PicturePtr;
using platform::Point;
using platform::Random;
using platform::Scheduler;
using platform::Size;
using platform::Sprite;
using platform::Task;
using platform::Text;
using platform::Viewport;

using Json = nlohmann::json;

} // namespace quorble
