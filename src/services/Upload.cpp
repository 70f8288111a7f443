/*
 * Out-of-line constructor and destructor of the abstract upload base.
 */
#include "services/Upload.h"

Upload::Upload(QObject* parent) : QObject(parent) {}

Upload::~Upload() = default;
