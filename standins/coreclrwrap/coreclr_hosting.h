// Function types of the hosting entry points exported by libcoreclr.so.
#pragma once

namespace coreclr_hosting {

using InitializeFn = int (*)(const char* exePath,
                             const char* appDomainFriendlyName,
                             int propertyCount,
                             const char** propertyKeys,
                             const char** propertyValues,
                             void** hostHandle,
                             unsigned int* domainId);

using CreateDelegateFn = int (*)(void* hostHandle,
                                 unsigned int domainId,
                                 const char* assemblyName,
                                 const char* typeName,
                                 const char* methodName,
                                 void** delegate);

using ShutdownFn = int (*)(void* hostHandle, unsigned int domainId);

}  // namespace coreclr_hosting
