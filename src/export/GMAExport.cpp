#include "GMAExport.h"
