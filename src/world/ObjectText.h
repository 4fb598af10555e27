// Writing a number or a message into whatever text an object shows: a UI label (Text) or a
// text standing in the world (TextMesh). Counters ("IcoBulletText", "TextBankaEnergy") and the
// tablet's code ("FPS_textcode") are written this way.
#pragma once

#include <string_view>

namespace dh {
class GameObject;
}  // namespace dh

namespace duskhouse {

// False when the object is null or carries neither kind of text. Writing the text it already
// shows changes nothing.
bool SetObjectText(dh::GameObject* go, std::string_view text);
// The number in plain decimal digits ("-3", "0", "12").
bool SetObjectText(dh::GameObject* go, int number);

}  // namespace duskhouse
