// Everything a family test needs.
#pragma once

#include <gtest/gtest.h>

#include "guarded.h"
#include "operands.h"
#include "residual.h"
#include "threads.h"
#include "values.h"
#include "vlkm.h"
