/*
 * Copies a mesh into GL buffers and records its attribute layout in a vertex array, so that a draw
 * can bind that one object; releasing deletes all three again.
 */
#include "window/GlMeshBuffers.h"

#include "window/GlApi.h"

namespace dh {

GlMeshBuffers UploadMeshBuffers(const GlMeshUpload& up) {
  GlMeshBuffers b;
  glGenVertexArrays(1, &b.vao);
  glGenBuffers(1, &b.vertices);
  glGenBuffers(1, &b.indices);
  glBindVertexArray(b.vao);
  glBindBuffer(GL_ARRAY_BUFFER, b.vertices);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(up.vertexBytes), up.vertices,
               GL_STATIC_DRAW);
  for (size_t i = 0; i < up.attributeCount; ++i) {
    const GlVertexAttribute& a = up.attributes[i];
    // The pointer call records the buffer bound to GL_ARRAY_BUFFER at this moment.
    glEnableVertexAttribArray(a.location);
    glVertexAttribPointer(a.location, a.components, a.type, a.normalized ? GL_TRUE : GL_FALSE,
                          static_cast<GLsizei>(up.stride), reinterpret_cast<const void*>(a.offset));
  }
  // The vertex array remembers this binding, so it must still be bound here.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, b.indices);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(up.indexBytes), up.indices,
               GL_STATIC_DRAW);
  // Per-instance attributes, pointed per batch.
  glBindBuffer(GL_ARRAY_BUFFER, up.instanceBuffer);
  for (GLuint a = 2; a <= 9; ++a) {
    glEnableVertexAttribArray(a);
    glVertexAttribDivisor(a, 1);
  }
  // Unbound so that later buffer calls cannot change this mesh's recorded state.
  glBindVertexArray(0);
  return b;
}

void ReleaseMeshBuffers(GlMeshBuffers& b) {
  if (b.vao) glDeleteVertexArrays(1, &b.vao);
  if (b.vertices) glDeleteBuffers(1, &b.vertices);
  if (b.indices) glDeleteBuffers(1, &b.indices);
  // Zeroed names make a second release do nothing.
  b = GlMeshBuffers();
}

}  // namespace dh
