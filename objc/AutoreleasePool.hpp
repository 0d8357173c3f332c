// A scoped autorelease pool, for every entry point the host calls on its own threads.
#pragma once

#include "objc/Names.hpp"
#include "objc/Send.hpp"

namespace objc {

class AutoreleasePool {
 public:
  AutoreleasePool() : pool_(send<id>(send<id>(cls<"NSAutoreleasePool">(), sel<"alloc">()), sel<"init">())) {}
  ~AutoreleasePool() { send(pool_, sel<"drain">()); }
  AutoreleasePool(const AutoreleasePool&) = delete;
  AutoreleasePool& operator=(const AutoreleasePool&) = delete;
  AutoreleasePool(AutoreleasePool&&) = delete;
  AutoreleasePool& operator=(AutoreleasePool&&) = delete;

 private:
  id pool_;
};

}  // namespace objc
