// A mesh's vertex array in GL: its vertex and index buffers, its vertex attributes, and the
// per-instance attributes (locations 2..9: model matrix columns, albedo, emission, light
// lists) that step once per instance and that GlRenderer points at each batch's instances.
#pragma once

#include <cstddef>

namespace dh {

struct GlVertexAttribute {
  unsigned location;
  int components;
  unsigned type;  // GL_FLOAT, GL_UNSIGNED_BYTE, ...
  bool normalized;
  size_t offset;  // bytes into a vertex
};

struct GlMeshBuffers {
  unsigned vao = 0, vertices = 0, indices = 0;
};

struct GlMeshUpload {
  const void* vertices;
  size_t vertexBytes, stride;
  const GlVertexAttribute* attributes;
  size_t attributeCount;
  const void* indices;
  size_t indexBytes;
  unsigned instanceBuffer;
};

// Needs a current context; the buffers hold copies, the caller may drop its data.
GlMeshBuffers UploadMeshBuffers(const GlMeshUpload& up);
void ReleaseMeshBuffers(GlMeshBuffers& b);

}  // namespace dh
