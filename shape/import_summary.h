// What dotshape makes of a model's points and tells about it, shared by the
// tool (main.cpp) and the page's model reader (shape/web/), so that both
// choose the same axes and say the same.
#pragma once
#include <string>

#include "dot_file.h"
#include "model_points.h"
#include "options.h"

namespace dotshape {

// 1176 as "1,176".
std::string WithThousands(long n);
// "1 dot", "1,176 dots".
std::string Counted(long n, const char* one, const char* many);
// What the input held: "1,176 triangles", "12 lines", "5 points".
std::string WhatWasRead(const ModelPoints& m);

// The model's up axis: the one asked for, else Z where the file's metadata
// or its format says so, else Y.
UpAxis ModelUp(const ModelPoints& m, const std::string& name, UpAxis asked, bool up_asked);

// Why a model gave no dots (without "dotshape: ").
std::string NoDotsReason(const ModelPoints& m, const std::string& name);
// Whether the model had more than one point and they all made one dot.
bool AllAtOnePlace(const ModelPoints& m, std::size_t dots, int asked);

}  // namespace dotshape
