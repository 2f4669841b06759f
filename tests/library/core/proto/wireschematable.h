#ifndef TESTS_CORE_PROTO_WIRESCHEMATABLE_H
#define TESTS_CORE_PROTO_WIRESCHEMATABLE_H

// The expected wire schema, one line per file, message, enum and field.
extern char const* const wireSchemaTable;

#endif // TESTS_CORE_PROTO_WIRESCHEMATABLE_H
