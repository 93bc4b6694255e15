// Where help texts are looked for.
#pragma once

#include <string>

extern std::string documents_folder;

void find_documents_folder();
