// How many nodes the library makes of a glTF scene. Its reader copies a
// node for every parent that holds it (and so on down), so a file of a few
// dozen nodes, each holding the next twice, would be trillions of nodes: the
// count comes first, from the file's JSON, without making any.
#pragma once
#include <string>

namespace dotshape {

// Beyond any real scene, and within the default memory: the library's node
// takes about 1.1 KB (its name alone holds 1 KB), so this many take 1.1 GB.
constexpr long MOST_NODE_INSTANCES = 1000000;

// The nodes the library would make of the .gltf or .glb file at `path`,
// counted up to `most` + 1 (more, or a node that holds itself, counts as
// that); 0 when the file is no glTF the count understands (the library then
// says what it makes of it).
long GltfNodeInstances(const std::string& path, long most);

}  // namespace dotshape
