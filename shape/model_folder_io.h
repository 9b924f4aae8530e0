// The files the model library may open for a model: the model itself and
// regular files in its folder or below it, reached without leaving the
// folder (after `..` and symbolic links are resolved). A model from anywhere
// may name any path in its references (an OBJ's mtllib, a glTF buffer's
// uri); a FIFO would block for ever, and a path out of the folder would read
// the user's other files into the model or into the library's messages.
#pragma once
#include <assimp/DefaultIOSystem.h>

#include <string>

namespace dotshape {

class ModelFolderIO : public Assimp::DefaultIOSystem {
 public:
  explicit ModelFolderIO(const std::string& model);

  bool Exists(const char* file) const override;
  Assimp::IOStream* Open(const char* file, const char* mode = "rb") override;
  // The library reads; it never changes the user's folders.
  bool CreateDirectory(const std::string&) override { return false; }
  bool ChangeDirectory(const std::string&) override { return false; }
  bool DeleteFile(const std::string&) override { return false; }

  // The first reference that was refused, as the model names it, and why;
  // empty when none was.
  const std::string& refused() const { return refused_; }

 private:
  // Whether `file` may be read; a refusal of a reference is remembered.
  bool Allowed(const std::string& file) const;

  std::string model_;   // the model's path as given
  std::string prefix_;  // its folder as the library puts it before references ("models/"), or empty
  std::string folder_;  // the folder, resolved
  mutable std::string refused_;
};

}  // namespace dotshape
