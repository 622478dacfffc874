// The pool is a template; this unit checks that the header stands on its own.
#include "engine/pool/ObjectPool.h"
