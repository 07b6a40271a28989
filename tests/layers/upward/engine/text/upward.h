#pragma once

#include "windows/look.h"
