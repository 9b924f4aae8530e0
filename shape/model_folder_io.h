// The files the model library may open for a model: the model itself and
// regular files in its folder or below it. A model from anywhere may name
// any path in its references (an OBJ's mtllib, a glTF buffer's uri); a FIFO
// would block for ever, a path out of the folder would read the user's
// other files into the model or into the library's messages, and a hidden
// file or folder (~/.ssh beside a model saved in the home folder) holds
// what no model needs. So a reference is taken relative to the model's
// folder alone, whatever the working folder (the library tries some
// against it), is refused by what it says before anything is looked up
// (a `..` that climbs out, a name that starts with a dot; an absolute path
// is taken as not there), so that the answer is the same whether its
// target exists or not,
// and is opened beneath the folder's descriptor without a race
// (openat2's RESOLVE_BENEATH, or where the kernel has none a check of what
// was opened): a symbolic link that leads out is refused too.
#pragma once
#include <assimp/DefaultIOSystem.h>

#include <string>

namespace dotshape {

class ModelFolderIO : public Assimp::DefaultIOSystem {
 public:
  explicit ModelFolderIO(const std::string& model);
  ~ModelFolderIO() override;
  ModelFolderIO(const ModelFolderIO&) = delete;
  ModelFolderIO& operator=(const ModelFolderIO&) = delete;

  bool Exists(const char* file) const override;
  Assimp::IOStream* Open(const char* file, const char* mode = "rb") override;
  // Two names of one file, by the references they are (not by resolving
  // them against the working folder).
  bool ComparePaths(const char* one, const char* second) const override;
  // The library reads; it never changes the user's folders.
  bool CreateDirectory(const std::string&) override { return false; }
  bool ChangeDirectory(const std::string&) override { return false; }
  bool DeleteFile(const std::string&) override { return false; }

  // The first reference that was refused, as the model names it, and why;
  // empty when none was.
  const std::string& refused() const { return refused_; }

 private:
  // `file` opened for reading if it may be read: a descriptor, or -1 (a
  // refusal of a reference is remembered).
  int OpenAllowed(const std::string& file) const;
  int OpenBeneath(const std::string& reference) const;
  // The reference a name of the library's stands for, relative to the folder.
  std::string Reference(const std::string& file) const;

  std::string model_;   // the model's path as given
  std::string prefix_;  // its folder as the library puts it before references ("models/"), or empty
  std::string folder_;  // the folder, resolved
  int folder_fd_ = -1;  // the folder (O_PATH)
  mutable std::string refused_;
};

}  // namespace dotshape
