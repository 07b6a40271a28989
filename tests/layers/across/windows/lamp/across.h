#pragma once

#include "windows/panel/lantra2_c.h"
