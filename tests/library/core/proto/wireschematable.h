#ifndef TESTS_CORE_PROTO_WIRESCHEMATABLE_H
#define TESTS_CORE_PROTO_WIRESCHEMATABLE_H

// The expected wire schema, one line per file, message, enum and field.
extern const char* const wireSchemaTable;

#endif // TESTS_CORE_PROTO_WIRESCHEMATABLE_H
