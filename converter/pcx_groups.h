// The bulk of PCX run-length decoding, sixteen file bytes at a time.
#pragma once

// Decodes whole groups of 16 bytes from data[in] on, while a group and the
// 8 bytes after it lie below data[end] and the image from `out` has room
// for a group's worst case; `in` must be at a run byte or a literal.
// Advances `in` to the next such byte and `out` behind the pixels stored.
// The pixels are exactly those that the one-pixel-per-step decoder stores.
void DecodeGroups(const unsigned char* data, int& in, int end, unsigned char*& out, const unsigned char* out_end);

// The same without the processor's byte shuffle, which DecodeGroups uses
// where there is one.
void DecodeGroupsPortable(const unsigned char* data, int& in, int end, unsigned char*& out,
                          const unsigned char* out_end);
