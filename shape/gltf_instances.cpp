#include "gltf_instances.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>
#if __has_include(<nlohmann/json.hpp>)
#include <nlohmann/json.hpp>
#define HAVE_JSON 1
#else
#define HAVE_JSON 0  // the page's reader, built without it: the library's own memory bound alone
#endif

#include "options.h"

namespace dotshape {

#if HAVE_JSON
namespace {

using nlohmann::json;

// A binary glTF: a 12-byte header ("glTF", version, length), then chunks
// of a length, a type and the bytes; the first is the JSON ("JSON").
constexpr std::size_t GLB_HEADER = 12, CHUNK_HEADER = 8;
constexpr std::uint32_t JSON_CHUNK = 0x4E4F534A;

std::string JsonOf(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (!HasExtension(path, ".glb")) return bytes;
  if (bytes.size() < GLB_HEADER + CHUNK_HEADER || bytes.compare(0, 4, "glTF") != 0) return {};
  std::uint32_t length = 0, type = 0;
  std::memcpy(&length, bytes.data() + GLB_HEADER, 4);
  std::memcpy(&type, bytes.data() + GLB_HEADER + 4, 4);
  if (type != JSON_CHUNK || length > bytes.size() - GLB_HEADER - CHUNK_HEADER) return {};
  return bytes.substr(GLB_HEADER + CHUNK_HEADER, length);
}

// Counts, for each node, how many the library makes of it and all below it.
class Count {
 public:
  Count(const json& nodes, long most) : nodes_(nodes), most_(most), made_(nodes.size(), -1), open_(nodes.size()) {}

  long Of(std::size_t node) {
    if (node >= made_.size()) return 0;  // the library leaves out what is not there
    if (open_[node]) return most_ + 1;   // a node that holds itself
    if (made_[node] >= 0) return made_[node];
    open_[node] = true;
    long made = 1;
    const json& children = nodes_[node].is_object() ? nodes_[node].value("children", json::array()) : json::array();
    for (const json& child : children)
      if (child.is_number_unsigned()) made = std::min(made + Of(child.get<std::size_t>()), most_ + 1);
    open_[node] = false;
    return made_[node] = made;
  }

 private:
  const json& nodes_;
  long most_;
  std::vector<long> made_;
  std::vector<bool> open_;
};

}  // namespace

long GltfNodeInstances(const std::string& path, long most) {
  if (!HasExtension(path, ".gltf") && !HasExtension(path, ".glb")) return 0;
  const json file = json::parse(JsonOf(path), nullptr, false);
  // glTF 2.0 keeps its nodes in an array (1.0's, by name, are not copied so).
  if (file.is_discarded() || !file.is_object() || !file.contains("nodes") || !file["nodes"].is_array()) return 0;
  const json& nodes = file["nodes"];
  Count count(nodes, most);
  // Every scene's roots, or every node where there is no scene.
  long made = 0;
  const json scenes = file.value("scenes", json::array());
  for (const json& scene : scenes.is_array() ? scenes : json::array())
    if (scene.is_object())
      for (const json& root : scene.value("nodes", json::array()))
        if (root.is_number_unsigned()) made = std::min(made + count.Of(root.get<std::size_t>()), most + 1);
  if (!scenes.is_array() || scenes.empty())
    for (std::size_t n = 0; n < nodes.size(); ++n) made = std::min(made + count.Of(n), most + 1);
  return made;
}
#else
long GltfNodeInstances(const std::string&, long) { return 0; }
#endif

}  // namespace dotshape
