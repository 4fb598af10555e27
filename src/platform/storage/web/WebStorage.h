// The player's data in a browser: the data folder lives in memory and is kept in IndexedDB
// (emscripten's IDBFS). WebStorage.pre.js mounts it over the default data folder and reads it
// back before main runs, so the first scene finds last visit's saves and preferences; every
// completed write (AtomicFile) asks for a flush here.
//
// Flushes are asynchronous and never overlap: a write during a flush queues one more flush
// when it ends, so the last write always reaches IndexedDB. A failed flush logs one line on
// the console; the game goes on with the data in memory.
#pragma once

namespace dh {

class WebStorage {
 public:
  // A file in the data folder was replaced, moved or removed.
  static void Written();
  // Whether a flush is running now (tests).
  static bool flushing();
};

}  // namespace dh
