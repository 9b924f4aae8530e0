// The bulk of PCX run-length decoding, sixteen file bytes at a time.
#pragma once

// Decodes whole groups of 16 bytes from data[in] on, while a group and the
// byte after it lie below data[end] and the group's pixels fit the image
// (with room for 48 bytes more); `in` must be at a run byte or a literal.
// Advances `in` to the next such byte and `out` behind the pixels stored.
// The pixels are exactly those that the one-pixel-per-step decoder stores;
// near the ends of the data and of the image the caller goes on step by step.
void DecodeGroups(const unsigned char* data, int& in, int end, unsigned char*& out, const unsigned char* out_end);

// The same without the processor's byte shuffle, which DecodeGroups uses
// where there is one.
void DecodeGroupsPortable(const unsigned char* data, int& in, int end, unsigned char*& out,
                          const unsigned char* out_end);
