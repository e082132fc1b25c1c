#pragma once

// Parameters of the user, trigger, reindex and maintenance procedures, in the form and order of
// ProcTables.h, which lists them with the others. A Password is always a SCRAM verifier.

#define LINDAR_PROC_sp_CreateNewUser(X) \
    X(UserName, Char, In) \
    X(Password, Memo, In) \
    X(isEdit, Bool, In) \
    X(isPublic, Bool, In) \
    X(Disabled, Bool, In)

#define LINDAR_PROC_sp_UpdateUser(X) \
    X(UserName, Char, In) \
    X(isEdit, Bool, In) \
    X(isPublic, Bool, In) \
    X(Disabled, Bool, In) \
    X(RowVer, Memo, In)

#define LINDAR_PROC_sp_SetUserPassword(X) \
    X(UserName, Char, In) \
    X(Password, Memo, In)

#define LINDAR_PROC_sp_DropUser(X) \
    X(UserName, Char, In)

#define LINDAR_PROC_sp_DisableTriggers(X)
#define LINDAR_PROC_sp_EnableTriggers(X)
#define LINDAR_PROC_sp_SetIdCisDomu(X)
#define LINDAR_PROC_sp_RestoreBegin(X)
#define LINDAR_PROC_sp_RestoreEnd(X)

#define LINDAR_PROC_sp_Reindex(X) \
    X(TableName, Char, In)

#define LINDAR_PROC_sp_Udrzba_Osoby(X)
#define LINDAR_PROC_sp_Okrsky_Def(X)

#define LINDAR_PROC_sp_UPSERT_OcU(X) \
    X(IdObce, Char, In)

#define LINDAR_USER_PROCEDURES(W, R) \
    W(sp_CreateNewUser) \
    W(sp_UpdateUser) \
    W(sp_SetUserPassword) \
    W(sp_DropUser) \
    W(sp_DisableTriggers) \
    W(sp_EnableTriggers) \
    W(sp_SetIdCisDomu) \
    W(sp_RestoreBegin) \
    W(sp_RestoreEnd) \
    W(sp_Reindex) \
    W(sp_Udrzba_Osoby) \
    W(sp_Okrsky_Def) \
    W(sp_UPSERT_OcU)
