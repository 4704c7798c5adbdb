// Holds the project's write lock from a process of its own: "held" on stdout once it has it,
// released when stdin ends.

#include "projectdb/ProjectDatabase.h"

#include <cstdio>
#include <iostream>
#include <string>

int main(int argc, char* argv[])
{
    if (argc != 2)
        return 2;
    host::TProjectDatabase project(argv[1]);
    project.Sql().Execute("BEGIN IMMEDIATE");
    project.Sql().Execute("UPDATE project SET name = name");
    std::cout << "held" << std::endl;
    for (std::string line; std::getline(std::cin, line);) {
    }
    project.Sql().Execute("ROLLBACK");
    return 0;
}
