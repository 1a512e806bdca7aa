#include "values/types.h"
