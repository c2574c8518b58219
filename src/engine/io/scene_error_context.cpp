/*
 * Joins the filled parts of a place into one line and skips empty ones: file "a.json" with field
 * "layer" gives "a.json: field 'layer': " and then the message.
 */
#include "engine/io/scene_error_context.hpp"

namespace engine::io {

std::string SceneErrorContext::Format(const std::string& message) const {
  std::string out = file.empty() ? std::string("scene data") : file;
  std::string where;
  if (!object.empty()) where += " object '" + object + "'";
  if (!component.empty()) where += " component '" + component + "'";
  if (!field.empty()) where += " field '" + field + "'";
  out += ":" + where;
  if (!where.empty()) out += ":";
  out += " " + message;
  if (!note.empty()) out += " " + note;
  return out;
}

}  // namespace engine::io
